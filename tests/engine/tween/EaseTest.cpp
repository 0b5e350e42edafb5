/*
 * Checks EaseValue in two ways: against a table of known values at five points, and by deriving
 * the out and in-out curves from the in curve. Both rely on the numbering of the Ease enum. Linear
 * is 1, and after it come groups of three in the order in, out, in-out, up to InOutBounce. A new
 * or moved enum value therefore affects the table and the loop over the groups alike.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

// One curve with its expected results at times 0, 0.25, 0.5, 0.75 and 1.
struct EaseRow {
    Ease ease;
    float at0, at25, at50, at75, at100;
};

// Values of the standard Penner formulas (back overshoot 1.70158, elastic period 1/3).
const EaseRow kRows[] = {
    {Ease::Linear, 0.0f, 0.250000f, 0.500000f, 0.750000f, 1.0f},
    {Ease::InSine, 0.0f, 0.076120f, 0.292893f, 0.617317f, 1.0f},
    {Ease::OutSine, 0.0f, 0.382683f, 0.707107f, 0.923880f, 1.0f},
    {Ease::InOutSine, 0.0f, 0.146447f, 0.500000f, 0.853553f, 1.0f},
    {Ease::InQuad, 0.0f, 0.062500f, 0.250000f, 0.562500f, 1.0f},
    {Ease::OutQuad, 0.0f, 0.437500f, 0.750000f, 0.937500f, 1.0f},
    {Ease::InOutQuad, 0.0f, 0.125000f, 0.500000f, 0.875000f, 1.0f},
    {Ease::InCubic, 0.0f, 0.015625f, 0.125000f, 0.421875f, 1.0f},
    {Ease::OutCubic, 0.0f, 0.578125f, 0.875000f, 0.984375f, 1.0f},
    {Ease::InOutCubic, 0.0f, 0.062500f, 0.500000f, 0.937500f, 1.0f},
    {Ease::InQuart, 0.0f, 0.003906f, 0.062500f, 0.316406f, 1.0f},
    {Ease::OutQuart, 0.0f, 0.683594f, 0.937500f, 0.996094f, 1.0f},
    {Ease::InOutQuart, 0.0f, 0.031250f, 0.500000f, 0.968750f, 1.0f},
    {Ease::InQuint, 0.0f, 0.000977f, 0.031250f, 0.237305f, 1.0f},
    {Ease::OutQuint, 0.0f, 0.762695f, 0.968750f, 0.999023f, 1.0f},
    {Ease::InOutQuint, 0.0f, 0.015625f, 0.500000f, 0.984375f, 1.0f},
    {Ease::InExpo, 0.0f, 0.005524f, 0.031250f, 0.176777f, 1.0f},
    {Ease::OutExpo, 0.0f, 0.823223f, 0.968750f, 0.994476f, 1.0f},
    {Ease::InOutExpo, 0.0f, 0.015625f, 0.500000f, 0.984375f, 1.0f},
    {Ease::InCirc, 0.0f, 0.031754f, 0.133975f, 0.338562f, 1.0f},
    {Ease::OutCirc, 0.0f, 0.661438f, 0.866025f, 0.968246f, 1.0f},
    {Ease::InOutCirc, 0.0f, 0.066987f, 0.500000f, 0.933013f, 1.0f},
    {Ease::InElastic, 0.0f, -0.005524f, -0.015625f, 0.088388f, 1.0f},
    {Ease::OutElastic, 0.0f, 0.911612f, 1.015625f, 1.005524f, 1.0f},
    {Ease::InOutElastic, 0.0f, 0.011969f, 0.500000f, 0.988031f, 1.0f},
    {Ease::InBack, 0.0f, -0.064137f, -0.087698f, 0.182590f, 1.0f},
    {Ease::OutBack, 0.0f, 0.817410f, 1.087697f, 1.064137f, 1.0f},
    {Ease::InOutBack, 0.0f, -0.099682f, 0.500000f, 1.099682f, 1.0f},
    {Ease::InBounce, 0.0f, 0.027344f, 0.234375f, 0.527344f, 1.0f},
    {Ease::OutBounce, 0.0f, 0.472656f, 0.765625f, 0.972656f, 1.0f},
    {Ease::InOutBounce, 0.0f, 0.117188f, 0.500000f, 0.882812f, 1.0f},
};

TEST(Ease, MatchesThePennerFormulasAtKeyPoints) {
    for (const EaseRow& r : kRows) {
        // A failure prints the enum's number, which is the row's index plus one: 5 is InQuad, in
        // row 4.
        SCOPED_TRACE(static_cast<int>(r.ease));
        // The table is rounded to six decimals, so its own error of at most 0.0000005 stays well
        // inside this tolerance.
        EXPECT_NEAR(engine::EaseValue(r.ease, 0.0f), r.at0, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(r.ease, 0.25f), r.at25, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(r.ease, 0.5f), r.at50, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(r.ease, 0.75f), r.at75, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(r.ease, 1.0f), r.at100, 1e-5f);
    }
}

TEST(Ease, TableCoversEveryEase) {
    // Linear plus ten groups of three makes 31 rows, which has to equal the number of the last
    // ease. The loop then checks that row i holds ease i + 1, so a missing, doubled or swapped row
    // is caught. The enum value 0 has no row.
    EXPECT_EQ(std::size(kRows), static_cast<size_t>(Ease::InOutBounce));
    for (size_t i = 0; i < std::size(kRows); ++i) EXPECT_EQ(static_cast<size_t>(kRows[i].ease), i + 1);
}

// Each out-ease mirrors its in-ease, and each in-out-ease plays them back to back: checked over the whole
// range, not only at the table's points.
TEST(Ease, OutAndInOutAreBuiltFromTheInEase) {
    // Steps from one in-ease to the next: 2, 5, 8 and so on up to 29. The two numbers after each
    // are its out and in-out forms.
    for (int in = static_cast<int>(Ease::InSine); in <= static_cast<int>(Ease::InBounce); in += 3) {
        Ease e = static_cast<Ease>(in), out = static_cast<Ease>(in + 1), inOut = static_cast<Ease>(in + 2);
        SCOPED_TRACE(in);
        // Samples run from about 0.05 to 0.95 and leave out both ends, which the table covers.
        for (float t = 0.05f; t < 1; t += 0.1f) {
            // The out curve is the in curve turned by half a circle. For quad at 0.25 that is 1 -
            // 0.75 * 0.75 = 0.4375, as in the table.
            EXPECT_NEAR(engine::EaseValue(out, t), 1 - engine::EaseValue(e, 1 - t), 1e-4f);
            // Each half runs at double speed and half height. For quad, 0.25 gives 0.5 * 0.5 / 2 =
            // 0.125, and 0.75 gives 1 - 0.125 = 0.875.
            float half = t < 0.5f ? engine::EaseValue(e, 2 * t) / 2 : 1 - engine::EaseValue(e, 2 - 2 * t) / 2;
            // For back at 0.25, halving the in curve would give about -0.0438, while the table has
            // -0.0997.
            if (e != Ease::InBack && e != Ease::InElastic) {  // their in-out forms use their own constants
                EXPECT_NEAR(engine::EaseValue(inOut, t), half, 1e-4f);
            }
        }
    }
}

}  // namespace
