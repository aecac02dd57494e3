/*
 * Exercises loot trees built from XML: nodes are loaded through a small in-memory table manager,
 * then rolled against a set of player flags and a seeded random source. The manager is called back
 * for node kinds, conditions, items and included tables, so loading and rolling both depend on it.
 * Results are compared as lists of item names, and several tests also compare generator states to
 * pin down which steps consume random output. Seeds are fixed, so each roll repeats exactly.
 */
#include "math/FLootNode.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/FCoreUtil.h"

namespace {

using math::EvaluateReturnCode;
using math::FRandom;

/// The player state that conditions inspect: which named flags are set.
struct Stats {
    std::vector<std::string> flags;
};

struct Item {
    std::string name;
};
using ItemRef = std::shared_ptr<const Item>;
using Node = math::FLootNode<Stats, ItemRef>;

/// Passes when the flag named by its Flag attribute is set.
class HasFlag final : public math::FRequirement<Stats> {
public:
    // Returns false without a Flag attribute, which makes the owning node drop the condition. The
    // base call comes first so that the shared attributes are read as well.
    bool LoadXml(const core::FXmlElement& root) override {
        FRequirement::LoadXml(root);
        flag = core::FXmlElementExtensions::GetAttrib(root, "Flag", "");
        return !flag.empty();
    }
    // Reports the plain state of the flag. Negate is not looked at here, yet it works in the
    // tests, so the inversion happens outside this method.
    EvaluateReturnCode EvaluateCore(const Stats& stats) const override {
        const bool set = std::find(stats.flags.begin(), stats.flags.end(), flag) != stats.flags.end();
        return set ? EvaluateReturnCode::True : EvaluateReturnCode::False;
    }
    std::string flag;
};

/// The game's side in miniature: named tables, the default node kinds, items named by attribute.
class Tables final : public math::ILootTableManager<Stats, ItemRef> {
public:
    // The root is always built as an And node, whatever the name of the XML element. Adding a name
    // a second time destroys the earlier tree, and pointers from GetRootNode to it with it.
    void Add(const std::string& name, const std::string& xml) {
        auto root = std::make_unique<math::FLootNodeAnd<Stats, ItemRef>>(*this);
        root->LoadXml(core::FCoreUtil::LoadXmlString(xml));
        tables[name] = std::move(root);
    }
    // Gives null both for an unknown element and for a node that refuses its XML, so callers
    // cannot tell the two apart.
    std::unique_ptr<Node> Load(const std::string& xml) {
        const core::FXmlElement element = core::FCoreUtil::LoadXmlString(xml);
        std::unique_ptr<Node> node = AllocateNodeForXmlElement(element);
        if (node && !node->LoadXml(element)) return nullptr;
        return node;
    }

    // The map keeps ownership. An unknown name gives null, which an include treats as a table
    // without items.
    Node* GetRootNode(std::string_view name) override {
        const auto found = tables.find(std::string(name));
        return found == tables.end() ? nullptr : found->second.get();
    }
    std::unique_ptr<Node> AllocateNodeForXmlElement(const core::FXmlElement& xmlNode) override {
        return Node::AllocateNodeForXmlElement(xmlNode, *this);
    }
    // A null item makes the Result node fail to load, so a Result without a Name never enters a
    // tree.
    ItemRef GetResultForXmlElement(const core::FXmlElement& xmlNode) override {
        const std::string name = core::FXmlElementExtensions::GetAttrib(xmlNode, "Name", "");
        return name.empty() ? nullptr : std::make_shared<Item>(Item{name});
    }
    // Null for an unknown type means that the condition is left out, not that the node fails.
    std::unique_ptr<math::FRequirement<Stats>> AllocateRequirementForXmlElement(
        const core::FXmlElement& element) override {
        if (core::FXmlElementExtensions::GetAttrib(element, "Type", "") != "HasFlag") return nullptr;
        return std::make_unique<HasFlag>();
    }

    std::map<std::string, std::unique_ptr<Node>> tables;
};

std::vector<std::string> Names(const std::vector<ItemRef>& items) {
    std::vector<std::string> names;
    // Empty nodes add null items to the result, so they are shown by a placeholder and still
    // count.
    for (const ItemRef& item : items) names.push_back(item ? item->name : "<empty>");
    return names;
}

std::vector<std::string> Roll(Node& node, const Stats& stats, FRandom& random) {
    std::vector<ItemRef> items;
    node.Evaluate(stats, items, random);
    return Names(items);
}

TEST(FLootNode, CountsFromAttributes) {
    Tables tables;
    struct Case {
        const char* attributes;
        int min, max;
    };
    // Count wins when it is a usable number; otherwise the minimum and maximum are read. Swapped
    // bounds are put in order, a single bound serves as both, and negative counts fall back to 1.
    const Case cases[] = {
        {"Count='3'", 3, 3},
        {"MinCount='2' MaxCount='5'", 2, 5},
        {"MinCount='5' MaxCount='2'", 2, 5},
        {"MaxCount='4'", 4, 4},
        {"MinCount='-2'", 1, 1},
        {"Count='-3'", 1, 1},
        {"", 1, 1},
        {"MinCount='6'", 6, 6},
        {"Count='x' MinCount='2' MaxCount='3'", 2, 3},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Node> node = tables.Load(std::string("<Empty ") + c.attributes + "/>");
        EXPECT_EQ(node->MinCount, c.min) << c.attributes;
        EXPECT_EQ(node->MaxCount, c.max) << c.attributes;
        EXPECT_EQ(node->DBID, -1);
    }
    EXPECT_EQ(tables.Load("<Empty DBID='17'/>")->DBID, 17);
    EXPECT_EQ(tables.Load("<Mystery/>"), nullptr);
    EXPECT_EQ(tables.Load("<Result/>"), nullptr);  // no item can be made from it

    FRandom random(1);
    EXPECT_EQ(Roll(*tables.Load("<Result Name='coin' Count='3'/>"), {}, random),
              (std::vector<std::string>{"coin", "coin", "coin"}));
    // Each count of an Empty node adds one null entry, so the size of the result is the rolled
    // count. Slots 0 to 5 are enough because the maximum is 5.
    const std::unique_ptr<Node> ranged = tables.Load("<Empty MinCount='2' MaxCount='5'/>");
    std::vector<int> seen(6);
    for (int i = 0; i < 200; ++i) ++seen[Roll(*ranged, {}, random).size()];
    EXPECT_EQ(seen[0] + seen[1], 0);
    for (int count = 2; count <= 5; ++count) EXPECT_GT(seen[count], 0) << count;
}

TEST(FLootNode, OrPicksByWeightAmongPassingChildren) {
    Tables tables;
    const std::unique_ptr<Node> pick = tables.Load(
        "<Or><Result Name='first'/><Result Name='second' Weight='3'/>"
        "<Result Name='locked' Weight='50'><Require Type='HasFlag' Flag='key'/></Result></Or>");
    // The cast is unchecked and holds only because the root element is Or.
    auto* orNode = static_cast<math::FLootNodeOr<Stats, ItemRef>*>(pick.get());
    // A missing Weight counts as 1, so the open children give 1 + 3 = 4. With the key the locked
    // child joins in: 4 + 50 = 54.
    EXPECT_EQ(orNode->ComputeTotalWeight({}), 4);
    EXPECT_EQ(orNode->ComputeTotalWeight({{"key"}}), 54);

    // The roll is RangeInt(0, 3): roll 0 picks the first child, 1 to 3 the second.
    for (int seed = 0; seed < 40; ++seed) {
        FRandom probe(seed);
        // Equal bounds return without consuming output, so the roll below still reads the first
        // output of the seed.
        probe.RangeInt(1, 1);  // the Or's own count
        const int roll = probe.RangeInt(0, 3);
        FRandom random(seed);
        EXPECT_EQ(Roll(*pick, {}, random), std::vector<std::string>{roll == 0 ? "first" : "second"}) << seed;
    }

    const std::unique_ptr<Node> allLocked =
        tables.Load("<Or><Result Name='a'><Require Type='HasFlag' Flag='key'/></Result></Or>");
    FRandom random(5);
    EXPECT_TRUE(Roll(*allLocked, {}, random).empty());
    FRandom untouched(5);
    untouched.RangeInt(1, 1);
    // With no passing child there is nothing to weigh, and the state must be as if no roll had
    // been asked for.
    EXPECT_EQ(random.CopyState(), untouched.CopyState());  // the Or's count is drawn, its roll is not
}

TEST(FLootNode, ConditionsGateWithoutDrawing) {
    Tables tables;
    const std::unique_ptr<Node> gated =
        tables.Load("<Result Name='gem' MinCount='1' MaxCount='9'><Require Type='HasFlag' Flag='door'/></Result>");
    FRandom random(3);
    const std::vector<std::uint32_t> before = random.CopyState();
    EXPECT_TRUE(Roll(*gated, {}, random).empty());
    // The count of 1 to 9 would need a draw, so an unchanged state shows that conditions are
    // tested before the count is rolled.
    EXPECT_EQ(random.CopyState(), before);
    EXPECT_FALSE(Roll(*gated, {{"door"}}, random).empty());

    // A condition of an unknown kind is dropped, so the node passes more often.
    const std::unique_ptr<Node> unknownKind =
        tables.Load("<Result Name='gem'><Require Type='Weather'/><Require Type='HasFlag'/></Result>");
    // Both conditions are gone for different reasons: the manager knows no Weather type, and the
    // HasFlag has no Flag and fails to load.
    EXPECT_TRUE(unknownKind->Requirements.empty());
    const std::unique_ptr<Node> negated =
        tables.Load("<Result Name='gem'><Require Type='HasFlag' Flag='door' Negate='true'/></Result>");
    EXPECT_FALSE(Roll(*negated, {}, random).empty());
    EXPECT_TRUE(Roll(*negated, {{"door"}}, random).empty());
}

TEST(FLootNode, AndEmptyAndIncludes) {
    Tables tables;
    tables.Add("bonus", "<And><Result Name='bonus'/></And>");
    const std::unique_ptr<Node> chest = tables.Load(
        "<And><Result Name='coin'/><Empty Count='2'/><Include LootTable='bonus'/><Include LootTable='missing'/>"
        "<Include/><Unknown/><Result/></And>");
    FRandom random(9);
    // Items come out in document order. The include of a missing table and the one without a name
    // add nothing and do not stop the roll.
    EXPECT_EQ(Roll(*chest, {}, random), (std::vector<std::string>{"coin", "<empty>", "<empty>", "bonus"}));
    auto* andNode = static_cast<math::FLootNodeAnd<Stats, ItemRef>*>(chest.get());
    // The five are coin, Empty and all three includes: an include is kept at load even if its
    // table cannot be found.
    EXPECT_EQ(andNode->Entries.size(), 5u);  // the unknown element and the item-less result are dropped
}

TEST(FLootNode, IncludeCyclesAreLoggedAndYieldNothing) {
    std::vector<std::string> errors;
    // The handler holds a reference to the local list, so it has to be removed before this test
    // returns.
    core::FLog::ErrorEvent.Add(&errors, "cycle", [&errors](std::string_view text, bool) { errors.emplace_back(text); });
    Tables tables;
    tables.Add("self", "<And><Result Name='a'/><Include LootTable='self'/></And>");
    // This table is loaded before pong exists, so the include has to look up its target later,
    // when it is rolled.
    tables.Add("ping", "<And><Result Name='ping'/><Include LootTable='pong'/></And>");
    tables.Add("pong", "<And><Result Name='pong'/><Include LootTable='ping'/></And>");
    FRandom random(2);
    const std::vector<std::string> self = Roll(*tables.GetRootNode("self"), {}, random);
    const std::vector<std::string> pingPong = Roll(*tables.GetRootNode("ping"), {}, random);
    // Done ahead of the checks, because a failing ASSERT leaves the test at once and would keep
    // the handler registered.
    core::FLog::ErrorEvent.Clear();
    core::FLog::Reset();

    // A table is never entered twice in one roll, the one the roll starts at included.
    EXPECT_EQ(self, (std::vector<std::string>{"a"}));
    EXPECT_EQ(pingPong, (std::vector<std::string>{"ping", "pong"}));
    // One message per roll: self is cut off at its own include, and ping at the include inside
    // pong.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"self\" includes itself"), std::string::npos) << errors[0];
    // Evaluating again works: nothing is left marked as in progress.
    const std::vector<std::string> again = Roll(*tables.GetRootNode("self"), {}, random);
    EXPECT_EQ(again, self);
}

TEST(FLootNode, IncludingATableAgainAfterItEndedIsNoCycle) {
    // Only a table still being evaluated is cut off: the same table included side by side, or by an include that
    // repeats, yields its items every time.
    Tables tables;
    tables.Add("bonus", "<And><Result Name='bonus'/></And>");
    tables.Add("purse", "<And><Include LootTable='bonus'/><Include LootTable='bonus' Count='3'/></And>");
    tables.Add("wallet", "<And Count='2'><Include LootTable='purse'/></And>");
    FRandom random(4);
    // One bonus from the first include and three from the repeated one make 4.
    EXPECT_EQ(Roll(*tables.GetRootNode("purse"), {}, random), std::vector<std::string>(4, "bonus"));
    // The wallet runs its purse include twice, and 2 * 4 = 8.
    EXPECT_EQ(Roll(*tables.GetRootNode("wallet"), {}, random), std::vector<std::string>(8, "bonus"));
}

}  // namespace
