/*
 * Checks finding methods, fields and factories by name and exact type in a registry that the
 * fixture fills by hand and clears after each test. Lookups on an object or a field go from the
 * class to the public members of its base, while static delegates stay within the class asked. A
 * failed lookup gives an empty or false result, and delegates also report it unless told to be
 * silent. SafeInvoke works on a method record instead and checks the arguments before the target.
 */
#include "core/FReflection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportCapture.h"
#include "core/FCoreUtil.h"

using core::FCoreUtil;
using core::FReflection;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

// The virtual destructor makes the type polymorphic, so an object's real class can be found
// through a Base pointer. To the compiler all members are public; the private ones are made so at
// registration.
struct Base {
    virtual ~Base() = default;
    int hits = 0;
    int secret = 0;
    void Hit() { ++hits; }
    void Hidden() {}
    static inline int sShared = 4;
    static inline int sPrivate = 5;
};

struct Derived : Base {
    std::string said;
    void Say(std::string text) { said = text; }
    int Count() { return hits; }
    static int Twice(int x) { return 2 * x; }
};

// Registered with a factory but no base, so it can be created yet must be refused wherever a Base
// is wanted.
struct Unrelated {};

class FReflectionTest : public ReportCapture {
protected:
    void SetUp() override {
        ReportCapture::SetUp();
        FReflection::Class<Base>("Game.Base")
            .Method("Hit", &Base::Hit)
            .Method("Hidden", &Base::Hidden, FReflection::Access::Private)
            .Field("hits", &Base::hits)
            .Field("secret", &Base::secret, FReflection::Access::Private)
            .StaticField("sShared", &Base::sShared)
            .StaticField("sPrivate", &Base::sPrivate, FReflection::Access::Private)
            .Factory();
        // The link to Base lets a search on Derived continue there; without it "Hit" and "sShared"
        // would not be found from Derived.
        FReflection::Class<Derived>("Game.Derived")
            .Base<Base>()
            .Method("Say", &Derived::Say)
            .Method("Count", &Derived::Count)
            .StaticMethod("Twice", &Derived::Twice)
            .Factory();
        FReflection::Class<Unrelated>("Game.Unrelated").Factory();
    }
    void TearDown() override {
        // The registry outlives the fixture, so it is emptied for the next SetUp to register the
        // same names again.
        FReflection::Clear();
        ReportCapture::TearDown();
    }
};

TEST_F(FReflectionTest, DelegatesBindByNameAndExactParameters) {
    Derived d;
    Base* asBase = &d;
    auto hit = FCoreUtil::GetDelegate<std::function<void()>>(asBase, "Hit", false);
    ASSERT_TRUE(hit);
    hit();
    EXPECT_EQ(d.hits, 1);
    // "Say" is registered on Derived alone, yet a Base pointer finds it: the search starts at the
    // object's real class.
    FCoreUtil::GetDelegate<std::function<void(std::string)>>(asBase, "Say", false)("hello");
    EXPECT_EQ(d.said, "hello");
    // A result may be dropped by a callable without one; the return type is not part of the search.
    EXPECT_TRUE(FCoreUtil::GetDelegate<std::function<void()>>(&d, "Count", false));
    EXPECT_EQ(FCoreUtil::GetDelegate<std::function<int()>>(&d, "Count", false)(), 1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(FReflectionTest, MissingMethodsAssertUnlessSilent) {
    Derived d;
    // An absent name gives an empty callable and no report, even though silence was not asked for.
    EXPECT_FALSE(FCoreUtil::GetDelegate<std::function<void()>>(&d, std::nullopt, false));
    EXPECT_FALSE(FCoreUtil::GetDelegate<std::function<void()>>(&d, "Nope", true));
    EXPECT_TRUE(lines.empty());
    // The name exists, but "Hit" takes no int. Parameter types belong to the search, so this
    // counts as not found.
    EXPECT_FALSE(FCoreUtil::GetDelegate<std::function<void(int)>>(&d, "Hit", false));
    EXPECT_THAT(lines.front().text, StartsWith("Assertion failed: Could not find method 'Hit' with the right "
                                               "parameter types for std::function<void (int)>"));
    // Emptied so that front() below is the report of the next failure.
    lines.clear();
    // A private method of a base is not found from the derived class.
    EXPECT_FALSE(FCoreUtil::GetDelegate<std::function<void()>>(&d, "Hidden", true));
    Base b;
    EXPECT_TRUE(FCoreUtil::GetDelegate<std::function<void()>>(&b, "Hidden", true));
    // Here the method is found, but its int cannot become a string, which is reported with a
    // message of its own.
    EXPECT_FALSE(FCoreUtil::GetDelegate<std::function<std::string()>>(&d, "Count", false));
    EXPECT_THAT(lines.front().text, StartsWith("Assertion failed: Error getting Count as "));
    lines.clear();
    EXPECT_FALSE((FCoreUtil::GetDelegate<int>(&d, "Hit", false)));
    EXPECT_THAT(lines.front().text, StartsWith("Assertion failed: int is not a delegate type!"));
}

TEST_F(FReflectionTest, StaticDelegatesSearchOnlyTheClassItself) {
    auto twice = FCoreUtil::GetStaticDelegate<std::function<int(int)>>(typeid(Derived), "Twice", false);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice(21), 42);
    // "Twice" belongs to the derived class, and a search on Base does not look there.
    EXPECT_FALSE(FCoreUtil::GetStaticDelegate<std::function<int(int)>>(typeid(Base), "Twice", true));
}

TEST_F(FReflectionTest, FieldsByNameAndExactType) {
    int value = -1;
    EXPECT_TRUE(FCoreUtil::GetFieldValue(typeid(Derived), "sShared", value));
    EXPECT_EQ(value, 4);
    value = -1;
    // A private static is visible just from the class that registered it, as the next lookup
    // shows.
    EXPECT_FALSE(FCoreUtil::GetFieldValue(typeid(Derived), "sPrivate", value));
    EXPECT_TRUE(FCoreUtil::GetFieldValue(typeid(Base), "sPrivate", value));
    float wrongType = 0;
    // The field is an int and is not converted to float.
    EXPECT_FALSE(FCoreUtil::GetFieldValue(typeid(Base), "sShared", wrongType));

    Derived d;
    EXPECT_TRUE(FCoreUtil::SetFieldValue(&d, "hits", 7));
    EXPECT_EQ(d.hits, 7);
    EXPECT_FALSE(FCoreUtil::SetFieldValue(&d, "secret", 1));
    // Writing is as strict as reading: a float does not go into an int field.
    EXPECT_FALSE(FCoreUtil::SetFieldValue(&d, "hits", 1.5f));
}

TEST_F(FReflectionTest, InstancesByFullName) {
    // The text chooses the factory and the template argument the type handed back, so a Derived
    // arrives as a Base.
    const auto made = FCoreUtil::CreateInstance<Base>("Game.Derived");
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<Derived*>(made.get()), nullptr);
    // The factory exists, but what it makes is not a Base, so the result is empty as for a missing
    // name.
    EXPECT_FALSE(FCoreUtil::CreateInstance<Base>("Game.Unrelated"));
    EXPECT_FALSE(FCoreUtil::CreateInstance<Base>("Game.Missing"));
    EXPECT_FALSE(FCoreUtil::CreateInstanceUnchecked<Base>(std::nullopt));
    EXPECT_TRUE(FCoreUtil::CreateInstance<Derived>(std::type_index(typeid(Derived))));
}

TEST_F(FReflectionTest, SafeInvokeChecksTheArguments) {
    // The record comes straight from the function pointer and does not need the registry.
    const auto method = core::FMethodInfo::Of("Derived", "Twice", &Derived::Twice);
    std::vector<std::any> none;
    EXPECT_FALSE(FCoreUtil::SafeInvoke(method, none).has_value());
    // The count is right here, so the call gets as far as the type check: a string where an int is
    // needed.
    std::vector<std::any> wrong{std::any(std::string("x"))};
    EXPECT_FALSE(FCoreUtil::SafeInvoke(method, wrong).has_value());
    std::vector<std::any> right{std::any(5)};
    EXPECT_EQ(std::any_cast<int>(FCoreUtil::SafeInvoke(method, right)), 10);
    EXPECT_THAT(Texts("error"),
                ElementsAre("Wrong number of parameters to: Twice", "Wrong type of parameters to: Twice"));
}

TEST_F(FReflectionTest, SafeInvokeCallsAnInstanceMethodOnlyOnAFittingTarget) {
    const auto say = core::FMethodInfo::Of("Derived", "Say", &Derived::Say);
    Derived derived;
    Derived* none = nullptr;
    Unrelated unrelated;
    // The argument checks come first: a wrong count with a wrong target reports the count.
    std::vector<std::any> tooFew;
    EXPECT_FALSE(FCoreUtil::SafeInvoke(say, std::any(&unrelated), tooFew).has_value());
    // Three targets that do not fit: none at all, an object of another class and a null pointer of
    // the right class. Each gives one "Wrong target object" line.
    for (const std::any& target : {std::any(), std::any(&unrelated), std::any(none)}) {
        std::vector<std::any> text{std::any(std::string("hi"))};
        EXPECT_FALSE(FCoreUtil::SafeInvoke(say, target, text).has_value());
    }
    std::vector<std::any> text{std::any(std::string("hello"))};
    FCoreUtil::SafeInvoke(say, std::any(&derived), text);
    EXPECT_EQ(derived.said, "hello");
    EXPECT_THAT(Texts("error"), ElementsAre("Wrong number of parameters to: Say", "Wrong target object to: Say",
                                            "Wrong target object to: Say", "Wrong target object to: Say"));

    derived.hits = 3;
    const auto count = core::FMethodInfo::Of("Derived", "Count", &Derived::Count);
    std::vector<std::any> noArguments;
    // An int result comes back inside the any, and the cast must name exactly that type.
    EXPECT_EQ(std::any_cast<int>(FCoreUtil::SafeInvoke(count, std::any(&derived), noArguments)), 3);
}

}  // namespace
