/*
 * Checks that layer names are matched exactly, move between layers and are refused outside 0 to
 * 31.
 */
#include "engine/scene/Layers.h"

#include <gtest/gtest.h>

namespace {

using engine::Layers;

class LayersTest : public ::testing::Test {
protected:
    // The names are static state, so they are cleared to keep one test's layers out of the next.
    void TearDown() override { Layers::Clear(); }
};

TEST_F(LayersTest, NamesAreExactAndBelongToOneLayerAtATime) {
    Layers::SetName(6, "Hero");
    Layers::SetName(31, "Hidden");
    EXPECT_EQ(Layers::IndexOf("Hero"), 6);
    EXPECT_EQ(Layers::IndexOf("hero"), -1);
    EXPECT_EQ(Layers::IndexOf("Refract"), -1);
    EXPECT_EQ(Layers::IndexOf(""), -1) << "unnamed layers are not found by the empty name";

    // Reusing a name moves it: layer 6 loses it.
    Layers::SetName(7, "Hero");
    EXPECT_EQ(Layers::IndexOf("Hero"), 7);
    EXPECT_EQ(Layers::NameOf(6), "");

    // 32 and -1 lie just outside the range and change nothing.
    Layers::SetName(32, "Beyond");
    Layers::SetName(-1, "Before");
    EXPECT_EQ(Layers::IndexOf("Beyond"), -1);
    EXPECT_EQ(Layers::NameOf(32), "");
    EXPECT_EQ(Layers::NameOf(31), "Hidden");
}

}  // namespace
