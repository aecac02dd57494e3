#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "math/FRandom.h"
#include "math/FRequirement.h"

namespace math {

template <class TContext, class TResult>
class FLootNode;

/// The game's directory of loot tables and factory of their nodes and items. It is also the condition factory that
/// nodes make their Require children with.
template <class TContext, class TResult>
class ILootTableManager : public IRequirementManager<TContext> {
public:
    /// The root of the named table, owned by the manager; null when there is none.
    virtual FLootNode<TContext, TResult>* GetRootNode(std::string_view name) = 0;
    /// A new node for the element, made with this manager and not yet loaded; null when the element is no node.
    virtual std::unique_ptr<FLootNode<TContext, TResult>> AllocateNodeForXmlElement(
        const core::FXmlElement& xmlNode) = 0;
    /// The item that a Result element yields; null when it cannot be made.
    virtual TResult GetResultForXmlElement(const core::FXmlElement& xmlNode) = 0;
};

/// One node of a loot table: what a chest, an enemy or a reward yields, repeated a random number of times and gated
/// by conditions. TResult is a nullable handle to the game's item; an Empty node appends a null one, which
/// consumers skip.
template <class TContext, class TResult>
class FLootNode {
public:
    using Manager = ILootTableManager<TContext, TResult>;
    using Results = std::vector<TResult>;

    explicit FLootNode(Manager& manager) : mManager(manager) {}
    virtual ~FLootNode() = default;
    FLootNode(const FLootNode&) = delete;
    FLootNode& operator=(const FLootNode&) = delete;

    /// The default factory: Result, Empty, And, Or and Include elements; null for any other name.
    static std::unique_ptr<FLootNode> AllocateNodeForXmlElement(const core::FXmlElement& xmlNode, Manager& manager);

    int DBID = -1;
    int MinCount = 1;
    int MaxCount = 1;
    std::vector<std::unique_ptr<FRequirement<TContext>>> Requirements;

    /// Every condition in order, stopping at the first that fails.
    virtual bool CheckRequirements(const TContext& context) const {
        return std::all_of(Requirements.begin(), Requirements.end(),
                           [&context](const auto& requirement) { return requirement->Evaluate(context); });
    }

    /// Runs the node's body a random count of times; a node whose conditions fail draws nothing.
    virtual void Evaluate(const TContext& context, Results& resultItems, FRandom& random) {
        if (!CheckRequirements(context)) return;
        // The node a roll starts at is entered as well, so that a table including itself is cut off before its
        // items come a second time.
        const std::optional<EnteredTable> outermost =
            EnteredTables().empty() ? std::optional<EnteredTable>(std::in_place, this) : std::nullopt;
        const int count = random.RangeInt(MinCount, MaxCount, "FLootNode.Evaluate string count");
        for (int i = 0; i < count; ++i) EvaluateOnce(context, resultItems, random);
    }

    /// Reads the counts, DBID and children; false tells the parent to drop the node.
    virtual bool LoadXml(const core::FXmlElement& root) {
        LoadCounts(root);
        DBID = core::FXmlElementExtensions::GetAttrib<int>(root, "DBID", -1);
        for (const core::FXmlElement& child : core::FXmlElementExtensions::Elements(root)) ParseXmlElement(child);
        return PostLoadXml();
    }

    /// Handles a Require child; false for anything else or a condition that cannot be made.
    virtual bool ParseXmlElement(const core::FXmlElement& element) {
        if (element.Name() != "Require") return false;
        std::unique_ptr<FRequirement<TContext>> requirement = mManager.AllocateRequirementForXmlElement(element);
        if (!requirement) return false;
        requirement->Init();
        if (!requirement->LoadXml(element)) return false;
        Requirements.push_back(std::move(requirement));
        return true;
    }

    virtual void EvaluateOnce(const TContext& context, Results& resultItems, FRandom& random) = 0;
    virtual bool PostLoadXml() { return true; }

protected:
    /// Marks a table as being evaluated on this thread for as long as it lives.
    class EnteredTable {
    public:
        explicit EnteredTable(const FLootNode* root) { EnteredTables().push_back(root); }
        ~EnteredTable() { EnteredTables().pop_back(); }
        EnteredTable(const EnteredTable&) = delete;
        EnteredTable& operator=(const EnteredTable&) = delete;
    };

    /// Whether the table with this root is being evaluated on this thread, in this roll.
    static bool IsEntered(const FLootNode* root) {
        const std::vector<const FLootNode*>& entered = EnteredTables();
        return std::find(entered.begin(), entered.end(), root) != entered.end();
    }

    Manager& mManager;

private:
    /// The roots of the tables of the roll in progress on this thread, outermost first.
    static std::vector<const FLootNode*>& EnteredTables() {
        static thread_local std::vector<const FLootNode*> entered;
        return entered;
    }

    /// Count sets both; otherwise MinCount and MaxCount. Either way they are then normalised so that min <= max,
    /// a lone bound serves both, and negative counts mean one.
    void LoadCounts(const core::FXmlElement& root) {
        using core::FXmlElementExtensions;
        int count = 0;
        if (FXmlElementExtensions::TryGetAttrib<int>(root, "Count", count)) {
            MinCount = MaxCount = count;
        } else {
            MinCount = FXmlElementExtensions::GetAttrib<int>(root, "MinCount", -1);
            MaxCount = FXmlElementExtensions::GetAttrib<int>(root, "MaxCount", -1);
        }
        if (MinCount < 0) {
            if (MaxCount < 0) MaxCount = 1;
            MinCount = MaxCount;
        } else if (MaxCount < 0) {
            MaxCount = MinCount;
        } else if (MaxCount < MinCount) {
            std::swap(MinCount, MaxCount);
        }
    }
};

/// One child of an And or Or node.
template <class TContext, class TResult>
class FLootNodeListEntry {
public:
    virtual ~FLootNodeListEntry() = default;
    /// Reads the entry's own attributes from the child's element.
    virtual bool LoadXml(const core::FXmlElement&) { return true; }

    std::unique_ptr<FLootNode<TContext, TResult>> Node;
};

/// A weighted child of an Or node.
template <class TContext, class TResult>
class FLootNodeListEntryOr : public FLootNodeListEntry<TContext, TResult> {
public:
    bool LoadXml(const core::FXmlElement& root) override {
        Weight = core::FXmlElementExtensions::GetAttrib<int>(root, "Weight", cDefaultWeight);
        return true;
    }

    static constexpr int cDefaultWeight = 1;
    int Weight = cDefaultWeight;
};

/// A node with child nodes: its other child elements are nodes, made by the manager.
template <class TContext, class TResult>
class FLootNodeList : public FLootNode<TContext, TResult> {
public:
    using Base = FLootNode<TContext, TResult>;
    using Entry = FLootNodeListEntry<TContext, TResult>;
    using Base::Base;

    std::vector<std::unique_ptr<Entry>> Entries;

    bool ParseXmlElement(const core::FXmlElement& element) override {
        if (Base::ParseXmlElement(element)) return true;
        std::unique_ptr<Base> node = this->mManager.AllocateNodeForXmlElement(element);
        if (!node) return false;
        if (!node->LoadXml(element)) return true;  // dropped
        std::unique_ptr<Entry> entry = AllocateListEntry();
        entry->Node = std::move(node);
        if (entry->LoadXml(element)) Entries.push_back(std::move(entry));
        return true;
    }

    void EvaluateOnce(const TContext&, typename Base::Results&, FRandom&) override {}

    virtual std::unique_ptr<Entry> AllocateListEntry() { return std::make_unique<Entry>(); }
};

/// Every child in turn, each with its own conditions and count.
template <class TContext, class TResult>
class FLootNodeAnd final : public FLootNodeList<TContext, TResult> {
public:
    using FLootNodeList<TContext, TResult>::FLootNodeList;

    bool LoadXml(const core::FXmlElement& root) override {
        FLootNodeList<TContext, TResult>::LoadXml(root);
        return true;
    }

    void EvaluateOnce(const TContext& context, std::vector<TResult>& resultItems, FRandom& random) override {
        for (const auto& entry : this->Entries) entry->Node->Evaluate(context, resultItems, random);
    }
};

/// One child chosen by weight among those whose conditions pass.
template <class TContext, class TResult>
class FLootNodeOr final : public FLootNodeList<TContext, TResult> {
public:
    using List = FLootNodeList<TContext, TResult>;
    using EntryOr = FLootNodeListEntryOr<TContext, TResult>;
    using List::List;

    bool LoadXml(const core::FXmlElement& root) override {
        List::LoadXml(root);
        return true;
    }

    std::unique_ptr<typename List::Entry> AllocateListEntry() override { return std::make_unique<EntryOr>(); }

    /// The weights of the children whose conditions pass.
    int ComputeTotalWeight(const TContext& context) const {
        int total = 0;
        for (const auto& entry : this->Entries)
            if (entry->Node->CheckRequirements(context)) total += Weight(*entry);
        return total;
    }

    void EvaluateOnce(const TContext& context, std::vector<TResult>& resultItems, FRandom& random) override {
        const int total = ComputeTotalWeight(context);
        if (total <= 0) return;
        const int roll = random.RangeInt(0, total - 1, "FSimLootNodeOr string main roll");
        // Each roll falls in exactly one passing child's span [sum before, sum after).
        int runningSum = 0;
        for (const auto& entry : this->Entries) {
            if (!entry->Node->CheckRequirements(context)) continue;
            runningSum += Weight(*entry);
            if (runningSum > roll) {
                entry->Node->Evaluate(context, resultItems, random);
                return;
            }
        }
    }

private:
    static int Weight(const typename List::Entry& entry) { return static_cast<const EntryOr&>(entry).Weight; }
};

/// Yields the item its element describes.
template <class TContext, class TResult>
class FLootNodeResult final : public FLootNode<TContext, TResult> {
public:
    using FLootNode<TContext, TResult>::FLootNode;

    TResult Result{};

    bool LoadXml(const core::FXmlElement& root) override {
        FLootNode<TContext, TResult>::LoadXml(root);
        Result = this->mManager.GetResultForXmlElement(root);
        return static_cast<bool>(Result);
    }

    void EvaluateOnce(const TContext&, std::vector<TResult>& resultItems, FRandom&) override {
        if (Result) resultItems.push_back(Result);
    }
};

/// Yields a blank: a null item that takes a roll's share without giving anything.
template <class TContext, class TResult>
class FLootNodeEmpty final : public FLootNode<TContext, TResult> {
public:
    using FLootNode<TContext, TResult>::FLootNode;

    void EvaluateOnce(const TContext&, std::vector<TResult>& resultItems, FRandom&) override {
        resultItems.push_back(TResult{});
    }
};

/// Evaluates another named table in place. A table is entered at most once at a time: one that includes itself,
/// directly or through others, is logged and the include yields nothing.
template <class TContext, class TResult>
class FLootNodeInclude final : public FLootNode<TContext, TResult> {
public:
    using FLootNode<TContext, TResult>::FLootNode;

    std::string IncludeName;

    bool LoadXml(const core::FXmlElement& root) override {
        FLootNode<TContext, TResult>::LoadXml(root);
        IncludeName = core::FXmlElementExtensions::GetAttrib(root, "LootTable", "");
        return true;
    }

    void EvaluateOnce(const TContext& context, std::vector<TResult>& resultItems, FRandom& random) override {
        FLootNode<TContext, TResult>* root = this->mManager.GetRootNode(IncludeName);
        if (!root) return;
        if (this->IsEntered(root)) {
            core::FLog::Error("Loot table \"" + IncludeName + "\" includes itself; the include yields nothing");
            return;
        }
        const typename FLootNode<TContext, TResult>::EnteredTable entered(root);
        root->Evaluate(context, resultItems, random);
    }
};

template <class TContext, class TResult>
std::unique_ptr<FLootNode<TContext, TResult>> FLootNode<TContext, TResult>::AllocateNodeForXmlElement(
    const core::FXmlElement& xmlNode, Manager& manager) {
    const std::string_view name = xmlNode.Name();
    if (name == "Result") return std::make_unique<FLootNodeResult<TContext, TResult>>(manager);
    if (name == "Empty") return std::make_unique<FLootNodeEmpty<TContext, TResult>>(manager);
    if (name == "And") return std::make_unique<FLootNodeAnd<TContext, TResult>>(manager);
    if (name == "Or") return std::make_unique<FLootNodeOr<TContext, TResult>>(manager);
    if (name == "Include") return std::make_unique<FLootNodeInclude<TContext, TResult>>(manager);
    return nullptr;
}

}  // namespace math
