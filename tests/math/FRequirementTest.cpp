/*
 * Checks how a requirement turns a three-valued answer into a bool, compares a count with one or
 * two bounds, and gets built and copied with its negation flag. A stub requirement hands back
 * whatever answer its context carries, so a test steers the base class's evaluation just by
 * choosing the context. A stub factory supplies that requirement for the XML tests and refuses one
 * element name, which exercises the null path without any real condition.
 */
#include "math/FRequirement.h"

#include <gtest/gtest.h>

#include "core/FCoreUtil.h"

namespace {

using math::EvaluateReturnCode;
using math::FRequirement;
using math::MathOperator;

/// A condition whose answer the test sets in the context.
struct Context {
    // Defaults to True, so a false from a requirement given Context{} can't come from the context.
    EvaluateReturnCode answer = EvaluateReturnCode::True;
};

class FixedAnswer final : public FRequirement<Context> {
public:
    EvaluateReturnCode EvaluateCore(const Context& context) const override { return context.answer; }
};

class Factory final : public math::IRequirementManager<Context> {
public:
    std::unique_ptr<FRequirement<Context>> AllocateRequirementForXmlElement(const core::FXmlElement& element) override {
        if (element.Name() == "Unknown") return nullptr;
        return std::make_unique<FixedAnswer>();
    }
};

TEST(FRequirement, NegationAndNotApplicable) {
    FixedAnswer requirement;
    struct Case {
        EvaluateReturnCode core;
        bool negate, expected;
    };
    // Negation is not a plain inversion: it swaps True and False, but NA gives false with and
    // without it.
    const Case cases[] = {
        {EvaluateReturnCode::True, false, true}, {EvaluateReturnCode::False, false, false},
        {EvaluateReturnCode::NA, false, false},  {EvaluateReturnCode::True, true, false},
        {EvaluateReturnCode::False, true, true}, {EvaluateReturnCode::NA, true, false},
    };
    for (const Case& c : cases) {
        requirement.Negate = c.negate;
        EXPECT_EQ(requirement.Evaluate(Context{c.core}), c.expected)
            << static_cast<int>(c.core) << " negate " << c.negate;
    }
    EXPECT_FALSE(FRequirement<Context>().Evaluate(Context{}));  // the base has no answer
}

TEST(FRequirement, EvaluateCount) {
    const FixedAnswer r;
    const auto T = EvaluateReturnCode::True, F = EvaluateReturnCode::False, NA = EvaluateReturnCode::NA;
    struct Case {
        int count;
        MathOperator op;
        int c1, c2;
        EvaluateReturnCode expected;
    };
    // BET includes both bounds and NBT is its opposite, so with crossed bounds such as 10 and 5
    // nothing lies between and 7 is NBT. The other operators use c1 alone: 3 LT 4 holds although
    // c2 is 0. An operator outside the known set gives NA rather than False.
    const Case cases[] = {
        {5, MathOperator::BET, 5, 10, T},  {10, MathOperator::BET, 5, 10, T},
        {11, MathOperator::BET, 5, 10, F}, {5, MathOperator::NBT, 5, 10, F},
        {10, MathOperator::NBT, 5, 10, F}, {11, MathOperator::NBT, 5, 10, T},
        {7, MathOperator::BET, 10, 5, F},  {7, MathOperator::NBT, 10, 5, T},
        {3, MathOperator::LT, 4, 0, T},    {4, MathOperator::LT, 4, 0, F},
        {4, MathOperator::LTE, 4, 0, T},   {4, MathOperator::EQ, 4, 0, T},
        {4, MathOperator::NEQ, 4, 0, F},   {5, MathOperator::GT, 4, 0, T},
        {4, MathOperator::GTE, 4, 0, T},   {3, MathOperator::GTE, 4, 0, F},
        {4, MathOperator::None, 4, 0, NA}, {4, static_cast<MathOperator>(42), 4, 0, NA},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.EvaluateCount(c.count, c.op, c.c1, c.c2), c.expected)
            << c.count << " op " << static_cast<int>(c.op);

    // Starts at a value other than None, so the None seen after a failed lookup must have been
    // written by the call.
    MathOperator op = MathOperator::LT;
    EXPECT_TRUE(FRequirement<Context>::GetMathOperator("GTE", op));
    EXPECT_EQ(op, MathOperator::GTE);
    // Names are matched by case.
    EXPECT_FALSE(FRequirement<Context>::GetMathOperator("gte", op));
    EXPECT_EQ(op, MathOperator::None);
    op = MathOperator::LT;
    EXPECT_FALSE(FRequirement<Context>::GetMathOperator("", op));
    EXPECT_EQ(op, MathOperator::None);
}

TEST(FRequirement, CreateFromXml) {
    Factory factory;
    const auto make = [&factory](const char* xml) {
        return FRequirement<Context>::CreateFromXml(core::FCoreUtil::LoadXmlString(xml), factory);
    };
    EXPECT_FALSE(make("<Require/>")->Negate);
    // Both 1 and TRUE switch negation on; a value that can't be read leaves a new requirement at
    // false.
    EXPECT_TRUE(make("<Require Negate='1'/>")->Negate);
    EXPECT_TRUE(make("<Require Negate='TRUE'/>")->Negate);
    EXPECT_FALSE(make("<Require Negate='maybe'/>")->Negate);
    EXPECT_EQ(make("<Unknown/>"), nullptr);

    // Starts from true, because from false a kept value and a reset one would look alike.
    FixedAnswer negated;
    negated.Negate = true;
    negated.LoadXml(core::FCoreUtil::LoadXmlString("<Require Negate='perhaps'/>"));
    EXPECT_TRUE(negated.Negate);  // an unreadable value keeps the current one
    FixedAnswer copy;
    EXPECT_TRUE(copy.DeepCopy(negated));
    EXPECT_TRUE(copy.Negate);
    copy.Init();
    EXPECT_FALSE(copy.Negate);
    // The stub overrides EvaluateCore alone, so this null is the base class's answer; DeepCopy
    // into an existing object is the form that works here.
    EXPECT_EQ(copy.CreateDeepCopy(), nullptr);
}

}  // namespace
