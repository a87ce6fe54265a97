// The coordinates readout: each plot inverted for a pointer pixel, the dialog's update rule,
// and round trips from the pixel where a plot drew a step back to that group's span and value.
//
// Client area 1200 x 800: the plot's viewport starts at (80, 750) and is 960 x 640 pixels.

#include "core/view/Readout.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/CoordinatesReadout.h"
#include "core/view/PlotPaint.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::RecordedCall;
using test::RecordingSurface;
using test::SetGraph;

constexpr int kW = 1200;
constexpr int kH = 800;

struct Scene : test::DecadeScene {
    // What the dialog shows for the pointer at (x, y) after one mouse move.
    CoordinatesReadout At(int x, int y) const {
        CoordinatesReadout readout;
        readout.Store(ComputeReadout(set, view, 1, {x, y}, kW, kH));
        readout.Update();
        return readout;
    }
};

using Lines = std::vector<std::string>;

TEST(Readout, LogLogEnergyUnits) {
    Scene scene;
    scene.Put(0, kTotal, {10, 2, 3, 10, 5, 4, 3, 2, 3, 4, 5, 6}); // E-5 .. E+7, decades 0 .. 2
    // The left end of the energy axis, on the energy axis line: 1e-5 eV, 1 barn.
    EXPECT_EQ(scene.At(80, 750).Lines(), (Lines{"1e-05 eV", "1 barn"}));
    // 1000 eV lies 8 of 12 decades along the 960 pixels; the top of the axis is 100 barn.
    EXPECT_EQ(scene.At(720, 110).Lines(), (Lines{"1 keV", "100 barn"}));
    EXPECT_EQ(scene.At(1040, 430).Lines(), (Lines{"10 MeV", "10 barn"}));
    // 2e6 eV: log10(2e6) = 6.30103, between pixels 984 and 985.
    const CoordinatesReadout mev = scene.At(984, 750);
    EXPECT_EQ(mev.m_strEnergyUnit, "MeV");
    EXPECT_NEAR(mev.m_fEnergy, 2.0f, 2.0f * 0.03f);
    // Outside the axes the values are extrapolated: one decade (80 pixels) left of the axis.
    EXPECT_EQ(scene.At(0, 750).Lines()[0], "1e-06 eV");
    EXPECT_FALSE(scene.At(80, 750).m_bEtaNubarVisible);
}

TEST(Readout, RatioPlotReadsPercentFromTheBottomOfItsAxis) {
    Scene scene;
    scene.Put(0, kAbsorption, {25});
    scene.Put(1, kAbsorption, {24.25f, 25, 26, 28, 25});
    scene.view.m_bRatio = true;
    scene.view.m_bLinear = true; // the ratio plot is the one shown
    // B = -5, T = 20.
    EXPECT_EQ(scene.At(80, 750).Lines(), (Lines{"1e-05 eV", "-5 %"}));
    EXPECT_EQ(scene.At(80, 110).Lines(), (Lines{"1e-05 eV", "20 %"}));
    EXPECT_EQ(scene.At(80, 622).Lines()[1], "0 %"); // 5 of 25 percent up the 640 pixels

    // No group in the energy window (above the top boundary): the plot has no percentage
    // axis, nothing is read.
    Scene none = scene;
    none.view.m_nEnergyRange = 6;
    none.view.m_fEnergyMin = 2e8f;
    none.view.m_fEnergyMax = 3e9f;
    const ReadoutPoint empty = ComputeReadout(none.set, none.view, 1, {80, 750}, kW, kH);
    EXPECT_TRUE(empty.bEnergySet && empty.bPercent);
    EXPECT_FALSE(empty.bValueSet);

    // Eta graphs: the ratio plot has no Eta/Nubar axis, and no field for it.
    Scene eta;
    eta.Put(0, kEta, {2.5f});
    eta.Put(1, kEta, {2.4f, 2.6f, 2.5f});
    eta.view.m_bRatio = true;
    const CoordinatesReadout readout = eta.At(500, 500);
    EXPECT_FALSE(readout.m_bEtaNubarVisible);
    EXPECT_TRUE(readout.m_bValueVisible);
    EXPECT_EQ(readout.m_strValueUnit, "%");
}

TEST(Readout, OnlyNubarGraphsHideTheValue) {
    Scene scene;
    scene.Put(0, kNubar, {2.4f, 2.6f, 2.5f});
    const CoordinatesReadout bottom = scene.At(80, 750);
    EXPECT_FALSE(bottom.m_bValueVisible);
    EXPECT_TRUE(bottom.m_bEtaNubarVisible);
    // The Nubar axis runs from 2.25 to 2.75.
    EXPECT_EQ(bottom.Lines(), (Lines{"1e-05 eV", "Eta / Nubar 2.25"}));
    EXPECT_EQ(scene.At(80, 110).Lines()[1], "Eta / Nubar 2.75");
}

TEST(Readout, LinearPlotReadsTrueValuesFromMagnifiedUnits) {
    Scene scene;
    scene.Put(0, kAbsorption, {0.65f, 0.1f, 0.3f}); // f = 10, T = trunc(6.5 + 1) = 7, B = 0
    scene.view.m_bLinear = true;
    EXPECT_EQ(scene.At(80, 110).Lines(), (Lines{"1e-05 eV", "0.7 barn"}));
    EXPECT_EQ(scene.At(80, 750).Lines()[1], "0 barn");

    // A zero value hands the log-log plot over to the linear one: the readout follows it.
    Scene zero;
    zero.Put(0, kAbsorption, {0.65f, 0, 0.3f});
    EXPECT_EQ(zero.At(80, 110).Lines()[1], "0.7 barn");
}

TEST(Readout, TablePlotFromItsAxes) {
    RitPlotAxes sigma; // sigmas 10 .. 1e10 barn, values 5 .. 6 barn
    sigma.nXLo = 1;
    sigma.nXHi = 10;
    sigma.nYLo = 5;
    sigma.nYHi = 6;
    sigma.fScaleX = 10000 / 9;
    sigma.fScaleY = 10000;
    CoordinatesReadout readout;
    readout.Store(ReadoutRitPlot(sigma, {80, 750}, kW, kH));
    readout.Update();
    EXPECT_EQ(readout.Lines(), (Lines{"10 barn", "5 barn"}));
    readout.Store(ReadoutRitPlot(sigma, {1040, 110}, kW, kH));
    readout.Update();
    EXPECT_EQ(readout.Lines(), (Lines{"1e+10 barn", "6 barn"}));

    RitPlotAxes temp = sigma; // temperatures 200 .. 1300 K
    temp.bVsSigma = false;
    temp.nXLo = 200;
    temp.nXHi = 1300;
    temp.fScaleX = 10000 / 1100;
    readout.Store(ReadoutRitPlot(temp, {80, 430}, kW, kH));
    readout.Update();
    EXPECT_EQ(readout.Lines(), (Lines{"200 K", "5.5 barn"}));
    readout.Store(ReadoutRitPlot(temp, {1040, 750}, kW, kH));
    readout.Update();
    EXPECT_EQ(readout.Lines(), (Lines{"1300 K", "5 barn"}));
    EXPECT_FALSE(readout.m_bEtaNubarVisible);

    // Graphs without tables give the table plot no axes: the units follow the mode, nothing is
    // set.
    Scene scene;
    scene.Put(0, kAbsorption, {2, 3});
    scene.view.m_bRit = true;
    scene.view.m_bRatio = true;
    const ReadoutPoint none = ComputeReadout(scene.set, scene.view, 1, {500, 500}, kW, kH);
    EXPECT_TRUE(none.bSigmaAbscissa);
    EXPECT_FALSE(none.bPercent || none.bEnergySet || none.bValueSet || none.bEtaNubarSet);
}

TEST(Readout, DialogUpdateRule) {
    CoordinatesReadout readout;
    ReadoutPoint point;
    point.bShowValue = true;
    point.bShowEtaNubar = true;
    point.bEnergySet = point.bValueSet = point.bEtaNubarSet = true;
    point.fEnergy = 999.9f;
    point.fValue = 12.345678f;
    point.fEtaNubar = 2.0f;
    readout.Store(point);
    readout.Update();
    EXPECT_EQ(readout.Lines(), (Lines{"999.9 eV", "12.3457 barn", "Eta / Nubar 2"}));
    // A field the next point does not set keeps its value; a hidden value keeps its unit.
    ReadoutPoint next;
    next.bPercent = true;
    next.bEnergySet = true;
    next.fEnergy = 1.5e6f;
    readout.Store(next);
    readout.Update();
    EXPECT_EQ(readout.Lines(), (Lines{"1.5 MeV", "12.3457 %"}));
    ReadoutPoint hidden;
    hidden.bShowEtaNubar = true;
    readout.Store(hidden);
    readout.Update();
    EXPECT_FALSE(readout.m_bValueVisible);
    EXPECT_EQ(readout.m_strValueUnit, "%");
    EXPECT_EQ(readout.Lines(), (Lines{"1.5 eV", "Eta / Nubar 2"})); // scaled once already
}

// The pixel at the middle of a group's drawn step reads back the group's energy span and value.
struct RoundTrip {
    const char* name;
    int reaction;
    bool bLinear;
    bool bRatio;
};

TEST(Readout, RoundTripFromTheDrawnStep) {
    const RoundTrip trips[] = {{"log-log", kAbsorption, false, false},
                               {"linear", kAbsorption, true, false},
                               {"ratio", kAbsorption, false, true},
                               {"log-log Eta", kEta, false, false},
                               {"linear Eta", kEta, true, false}};
    const std::vector<float> values = {10, 2, 3.3f, 7, 5, 4.2f, 3, 2, 3, 4, 5, 6};
    for (const RoundTrip& trip : trips) {
        SCOPED_TRACE(trip.name);
        Scene scene;
        scene.Put(0, trip.reaction, {4});
        scene.Put(1, trip.reaction, values);
        scene.set.m_graphs[1].logPen.color = Rgb(1, 2, 3);
        scene.view.m_bLinear = trip.bLinear;
        scene.view.m_bRatio = trip.bRatio;
        RecordingSurface surface(kW, kH);
        RecordingMessages messages;
        OnDraw(surface, scene.set, scene.view, 1, messages);
        const Mapping mapping = surface.GetMapping();
        // One pixel of the energy axis, in decades.
        const double pixelX = (scene.view.m_nAxisMax - scene.view.m_nAxisMin) / 960.0;
        int checked = 0;
        for (const RecordedCall& line : surface.Lines()) {
            if (line.pen.color != Rgb(1, 2, 3) || line.points[0].y != line.points[1].y ||
                line.points[0].x <= line.points[1].x)
                continue;
            const int j = 7 - static_cast<int>(std::lround(line.points[0].x / 833.0));
            const Point middle = mapping.LogicalToDevice(
                {(line.points[0].x + line.points[1].x) / 2, line.points[0].y});
            const ReadoutPoint point = ComputeReadout(scene.set, scene.view, 1, middle, kW, kH);
            ASSERT_TRUE(point.bEnergySet);
            const double e = std::log10(point.fEnergy);
            EXPECT_GT(e, 6 - j - pixelX) << j;
            EXPECT_LT(e, 7 - j + pixelX) << j;
            // The value within one pixel of the drawn height: the pixels just above and below
            // bracket it.
            const ReadoutPoint up =
                ComputeReadout(scene.set, scene.view, 1, {middle.x, middle.y - 1}, kW, kH);
            const ReadoutPoint down =
                ComputeReadout(scene.set, scene.view, 1, {middle.x, middle.y + 1}, kW, kH);
            const float v = values[static_cast<size_t>(j)];
            const float expected = trip.bRatio ? (v / 4 - 1) * 100 : v;
            const bool eta = trip.reaction == kEta && !trip.bRatio;
            const float hi = eta ? up.fEtaNubar : up.fValue;
            const float lo = eta ? down.fEtaNubar : down.fValue;
            EXPECT_LE(lo, expected) << j;
            EXPECT_GE(hi, expected) << j;
            ++checked;
        }
        EXPECT_EQ(checked, 12);
    }
}

TEST(Readout, DamagedValuesGiveAReadingInEveryMode) {
    const float nan = std::nanf("");
    for (int mode = 0; mode < 3; ++mode) {
        for (const std::vector<float>& values :
             {std::vector<float>{nan, INFINITY, -INFINITY, 3.4e38f},
              std::vector<float>{-5, -1e30f, 0, 1e-38f}}) {
            Scene scene;
            scene.Put(0, kEta, values);
            scene.Put(1, kEta, {1, 2});
            scene.view.m_bLinear = mode == 1;
            scene.view.m_bRatio = mode == 2;
            const ReadoutPoint point = ComputeReadout(scene.set, scene.view, 1, {500, 400}, kW, kH);
            EXPECT_TRUE(point.bEnergySet) << mode;
        }
    }
    // No graph in use: no value, nothing read.
    Scene empty;
    const ReadoutPoint none = ComputeReadout(empty.set, empty.view, 0, {500, 400}, kW, kH);
    EXPECT_FALSE(none.bEnergySet || none.bValueSet || none.bEtaNubarSet);
}

} // namespace
} // namespace qelvar
