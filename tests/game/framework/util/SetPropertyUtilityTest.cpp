/*
 * Checks two setters, one for plain values and one for object handles, that assign a new value and
 * return true just when it differed from the old one.
 */
#include "game/framework/util/SetPropertyUtility.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SetPropertyUtilityTest, SetStructReportsWhetherTheValueChanged)
{
    float aspect = 1.5f;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(aspect, 1.5f));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(aspect, 2.0f));
    EXPECT_EQ(aspect, 2.0f);
}

struct Panel : eng::Object {};

TEST(SetPropertyUtilityTest, SetClassTreatsTwoMissingHandlesAsUnchanged)
{
    Panel a;
    Panel b;
    // The handle goes from empty to empty, to a, to a again and to b; the second and fourth steps
    // count as changes.
    eng::Ref<Panel> current;
    EXPECT_FALSE(SetPropertyUtility::SetClass(current, eng::Ref<Panel>()));
    EXPECT_TRUE(SetPropertyUtility::SetClass(current, eng::Ref<Panel>(&a)));
    EXPECT_FALSE(SetPropertyUtility::SetClass(current, eng::Ref<Panel>(&a)));
    EXPECT_TRUE(SetPropertyUtility::SetClass(current, eng::Ref<Panel>(&b)));
    EXPECT_EQ(current.Get(), &b);

    // The panel dies while the handle still refers to it, so the handle then compares equal to an
    // empty one.
    auto gone = std::make_unique<Panel>();
    eng::Ref<Panel> stale(gone.get());
    gone.reset();
    EXPECT_FALSE(SetPropertyUtility::SetClass(stale, eng::Ref<Panel>()));  // both read as missing
}

}  // namespace
