// The bracket rule and the table interpolation, against values computed in the test by the
// Lagrange form with its own interval search.

#include "core/wims/RitInterpolation.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "support/RitFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qelvar {
namespace {

// A list and a point, with the indexes expected for the entries on either side of it. A point
// outside the list is expected to get the nearest end interval, and a list of fewer than two
// entries gives 0 and 0.
struct BracketCase {
    const char* name;
    std::vector<float> values;
    float x;
    int lo, hi;
};

TEST(LocateRitBracketsTest, FollowsTheBracketRule) {
    const std::vector<float> temps = {300, 600, 900, 1200};
    const BracketCase cases[] = {
        {"single temperature", {600}, 2000, 0, 0},
        {"single background cross section", {50}, 10, 0, 0},
        {"empty list", {}, 5, 0, 0},
        {"below the first", temps, 100, 0, 1},
        {"equal to the first", temps, 300, 0, 1},
        {"inside the first interval", temps, 450, 0, 1},
        {"equal to an inner entry brackets with the next", temps, 600, 1, 2},
        {"inside an inner interval", temps, 700, 1, 2},
        {"equal to the last", temps, 1200, 2, 3},
        {"above the last", temps, 5000, 2, 3},
        {"two entries, above", {10, 100}, 1e6f, 0, 1},
    };
    for (const BracketCase& c : cases) {
        // The count goes along with the pointer because the empty list has no entry to read: the
        // result must come from the count alone.
        const RitBracket b =
            LocateRitBrackets(c.x, c.values.data(), static_cast<int>(c.values.size()));
        EXPECT_EQ(b.lo, c.lo) << c.name;
        EXPECT_EQ(b.hi, c.hi) << c.name;
    }
}

// A record whose absorption and fission tables are the given lists, with the point chosen
// the way Add chooses it.
struct Table {
    std::vector<float> temps, sigmas, values;
};

// Fills both sides of a record with the same table, lets StoreRitChoice set the point and its
// brackets, then passes the four surrounding table values to the interpolation. Either side should
// therefore give the same result, and the flag only picks which function is tested.
float Evaluate(const Table& table, float temp, float sigma, bool fission = false) {
    RitRecord rit;
    rit.nFissionFlag = 3;
    // The parameters are generic so that one lambda serves the arrays of both sides. std::copy
    // checks no bounds, so a table's lists must fit the record's arrays.
    auto fill = [&](auto& temps, auto& sigmas, int& nTemps, int& nSigmas) {
        std::copy(table.temps.begin(), table.temps.end(), temps.begin());
        std::copy(table.sigmas.begin(), table.sigmas.end(), sigmas.begin());
        nTemps = static_cast<int>(table.temps.size());
        nSigmas = static_cast<int>(table.sigmas.size());
    };
    fill(rit.fAbsTemps, rit.fAbsSigmas, rit.nAbsTemps, rit.nAbsSigmas);
    fill(rit.fFisTemps, rit.fFisSigmas, rit.nFisTemps, rit.nFisSigmas);
    // A point is written sigma first, the reverse of this function's own parameters. kAbsFis makes
    // the call fill both sides.
    StoreRitChoice(rit, kAbsFis, {sigma, temp}, {sigma, temp}, false);
    const size_t n = table.sigmas.size();
    // Values are stored a temperature row at a time: with 5 cross sections, t = 2 and s = 3 is
    // entry 13.
    auto at = [&](int t, int s) {
        return table.values[static_cast<size_t>(t) * n + static_cast<size_t>(s)];
    };
    if (fission)
        return InterpolateFisRit(
            at(rit.nFisTempLo, rit.nFisSigmaLo), at(rit.nFisTempHi, rit.nFisSigmaLo),
            at(rit.nFisTempLo, rit.nFisSigmaHi), at(rit.nFisTempHi, rit.nFisSigmaHi), rit);
    // The corners go in with the temperature changing first: lo-lo, hi temperature, hi sigma, then
    // both hi. Swapping the middle two would mix up the axes.
    return InterpolateAbsRit(
        at(rit.nAbsTempLo, rit.nAbsSigmaLo), at(rit.nAbsTempHi, rit.nAbsSigmaLo),
        at(rit.nAbsTempLo, rit.nAbsSigmaHi), at(rit.nAbsTempHi, rit.nAbsSigmaHi), rit);
}

Table FixtureTable() {
    Table table;
    table.temps = test::RitTemps();
    table.sigmas = test::RitSigmas();
    // The loop limits must match the lengths of the two lists, and temperature must stay the outer
    // loop, as Evaluate indexes the values that way.
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 5; ++s)
            table.values.push_back(test::RitValue(test::kU238, 0, 1, t, s));
    return table;
}

void ExpectClose(double expected, float actual, const std::string& what) {
    // The relative part allows for float rounding in large values and the fixed part keeps the
    // tolerance above zero near 0. For an expected 10 the margin is 0.00021.
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-5) << what;
}

TEST(InterpolateRitTest, EveryIntervalOfBothRules) {
    const Table table = FixtureTable(); // sigmas 10 50 100 1000 10000, temps 300..1200
    struct Point {
        const char* name;
        float sigma;
    };
    // One point for each branch of the sigma rule: 400 lies between 100 and 1000, still on the
    // square root rule, while 3000 lies between 1000 and 10000, where 1/sigma takes over.
    const Point sigmas[] = {{"below the first (sqrt line extended)", 4},
                            {"first interval", 25},
                            {"inner interval", 70},
                            {"interval before the last", 400},
                            {"last interval (1/sigma rule)", 3000},
                            {"above the last (flat)", 1e6f}};
    // Below the list, on both of its ends, inside two different intervals and above it, each
    // combined with every sigma.
    const float temps[] = {150, 300, 450, 800, 1200, 2000};
    for (const Point& p : sigmas)
        for (float temp : temps)
            ExpectClose(test::ReferenceRit(table.temps, table.sigmas, table.values, temp, p.sigma),
                        Evaluate(table, temp, p.sigma),
                        std::string(p.name) + " at T " + std::to_string(temp));
}

TEST(InterpolateRitTest, TabulatedPointsGiveTheTableValues) {
    const Table table = FixtureTable();
    for (size_t t = 0; t < table.temps.size(); ++t)
        for (size_t s = 0; s < table.sigmas.size(); ++s) {
            const float expected = table.values[t * table.sigmas.size() + s];
            // Odd columns go through the fission function and even ones through the absorption
            // function, so both are held to the table. The last entry of a list is reached as the
            // hi end of its interval, the others as the lo end.
            const float value = Evaluate(table, table.temps[t], table.sigmas[s], s % 2 == 1);
            EXPECT_NEAR(value, expected, 1e-5f * expected)
                << "T " << table.temps[t] << ", sigma " << table.sigmas[s];
        }
}

// The tabulated points are perfect squares, so the weights can be checked by hand: at sigma 25 the
// weight is (5 - 1) / (10 - 1) = 4/9.
TEST(InterpolateRitTest, HandComputedValues) {
    // Background cross sections 1, 100, 10000 (roots 1, 10, 100); temperatures 100 and 400
    // (roots 10 and 20); rows 4 9 10 and 8 18 20.
    const Table table = {{100, 400}, {1, 100, 10000}, {4, 9, 10, 8, 18, 20}};
    // sqrt rule at sigma 25 (root 5): 4 + 5 * 4/9 = 6.2222 and 8 + 10 * 4/9 = 12.4444; at
    // T 225 (root 15) halfway: 9.3333.
    EXPECT_NEAR(Evaluate(table, 225, 25), 9.333333f, 1e-4f);
    // Above the last temperature, T 900 (root 30) extends the sqrt(T) line: X + 2 (Y - X).
    EXPECT_NEAR(Evaluate(table, 900, 25), 6.222222f + 2 * 6.222222f, 1e-4f);
    // Below the first temperature, T 25 (root 5): X - (Y - X) / 2.
    EXPECT_NEAR(Evaluate(table, 25, 25), 6.222222f - 3.111111f, 1e-4f);
    // Last interval, 1/sigma rule at sigma 2500, T 100: 9 + (1/2500 - 1/100) / (1/10000 -
    // 1/100) = 9.969697.
    EXPECT_NEAR(Evaluate(table, 100, 2500), 9.969697f, 1e-4f);
    // With two background cross sections the only interval is the last one: sigma 25 at
    // T 100 gives 4 + 5 * (1/25 - 1) / (1/100 - 1) = 8.848485.
    const Table two = {{100, 400}, {1, 100}, {4, 9, 8, 18}};
    // The square root rule would give 4 + 5 * 4/9 = 6.2222 here, so this value tells the two rules
    // apart.
    EXPECT_NEAR(Evaluate(two, 100, 25), 8.848485f, 1e-4f);
}

TEST(InterpolateRitTest, OneTemperatureOrOneBackgroundCrossSection) {
    // Sigma 40 lies in the first interval, so the square root rule gives about 5.925. The
    // reference is taken at 600 K for every temperature, since there is no second row to lean
    // towards.
    const Table oneTemp = {{600}, {10, 100, 1000}, {5, 7, 8}};
    // The lo-temperature row whatever the temperature.
    for (float temp : {100.0f, 600.0f, 3000.0f})
        ExpectClose(test::ReferenceRit(oneTemp.temps, oneTemp.sigmas, oneTemp.values, 600, 40),
                    Evaluate(oneTemp, temp, 40), "one temperature");
    // A single background cross section has no interval: its column, interpolated in T.
    const Table oneSigma = {{300, 1200}, {50}, {4, 6}};
    // Both sigma brackets are 0, so the interval has no width and a plain weight would divide by
    // zero. Sigmas below, on and far above the entry must all give the same value.
    for (float sigma : {1.0f, 50.0f, 1e9f}) {
        const float value = Evaluate(oneSigma, 675, sigma);
        EXPECT_TRUE(std::isfinite(value));
        // The roots of 300, 675 and 1200 are 10, 15 and 20 times the root of 3, so 675 K is
        // exactly halfway and the value is 5.
        EXPECT_NEAR(value,
                    4 + 2 * (std::sqrt(675.0) - std::sqrt(300.0)) /
                            (std::sqrt(1200.0) - std::sqrt(300.0)),
                    1e-4);
    }
}

TEST(InterpolateRitTest, NoNaNFromOddPointsOrBrackets) {
    const Table table = FixtureTable();
    // A negative point has no square root: it is taken at 0.
    EXPECT_FLOAT_EQ(Evaluate(table, -50, 10), Evaluate(table, 0, 10));
    EXPECT_FLOAT_EQ(Evaluate(table, 300, -5), Evaluate(table, 300, 0));
    // Stored brackets outside the lists are not followed.
    RitRecord rit;
    // This record is filled by hand, because StoreRitChoice would replace the brackets with valid
    // ones.
    rit.nAbsTemps = 2;
    rit.nAbsSigmas = 2;
    rit.fAbsTemps[0] = 300;
    rit.fAbsTemps[1] = 600;
    rit.fAbsSigmas[0] = 10;
    rit.fAbsSigmas[1] = 100;
    rit.fAbsTemp = 400;
    rit.fAbsSigma = 20;
    rit.nAbsTempLo = -3;
    rit.nAbsTempHi = 12;
    rit.nAbsSigmaLo = 40;
    rit.nAbsSigmaHi = 41;
    // With two entries in each list the valid indexes are 0 and 1. Only a finite result is asked
    // for, not a particular value.
    EXPECT_TRUE(std::isfinite(InterpolateAbsRit(1, 2, 3, 4, rit)));
    // Equal tabulated values never divide by zero.
    rit.fAbsSigmas[1] = 10;
    rit.fAbsTemps[1] = 300;
    // The brackets are made valid again, so that the equal entries really are the ones compared.
    rit.nAbsTempLo = rit.nAbsSigmaLo = 0;
    rit.nAbsTempHi = rit.nAbsSigmaHi = 1;
    EXPECT_TRUE(std::isfinite(InterpolateAbsRit(1, 2, 3, 4, rit)));
}

TEST(StoreRitChoiceTest, ReactionTypesTakeTheirTables) {
    struct Case {
        int reaction, nf;
        bool editing, abs, fis;
    };
    // The flag and the editing mode both matter: with flag 2, kNuFission takes the fission point
    // only when editing, while kAbsFis takes it only when adding.
    const Case cases[] = {
        {kTotal, 3, false, true, false},       {kAbsorption, 1, false, true, false},
        {kFission, 3, false, false, true},     {kAbsFis, 2, false, true, true},
        {kNuFission, 3, false, false, true},   {kNuFission, 2, false, false, false},
        {kEta, 3, false, true, true},          {kEta, 1, false, true, false},
        {kScattering, 1, false, false, false}, {kNubar, 3, false, false, false},
        {kNuFission, 2, true, false, true},    {kAbsFis, 2, true, true, false},
        {kAbsFis, 3, true, true, true},
    };
    for (const Case& c : cases) {
        RitRecord rit;
        rit.nFissionFlag = c.nf;
        rit.nAbsTemps = rit.nFisTemps = 2;
        rit.nAbsSigmas = rit.nFisSigmas = 2;
        rit.fAbsTemps = rit.fFisTemps = {300, 900};
        rit.fAbsSigmas = rit.fFisSigmas = {10, 100};
        // The two points differ in both numbers, so a point stored on the wrong side is noticed.
        StoreRitChoice(rit, c.reaction, {50, 600}, {70, 800}, c.editing);
        const std::string name = ReactionTypeName(c.reaction) + " NF " + std::to_string(c.nf) +
                                 (c.editing ? " editing" : " adding");
        // Comparing with the expected flag tests both directions: the point must arrive where the
        // type uses the table and must not appear where it doesn't.
        EXPECT_EQ(rit.fAbsSigma == 50 && rit.fAbsTemp == 600, c.abs) << name;
        EXPECT_EQ(rit.fFisSigma == 70 && rit.fFisTemp == 800, c.fis) << name;
        if (c.abs) {
            // A two-entry list brackets any point as 0 and 1, so hi shows that the brackets were
            // stored along with the point.
            EXPECT_EQ(rit.nAbsSigmaHi, 1) << name;
        }
    }
}

} // namespace
} // namespace qelvar
