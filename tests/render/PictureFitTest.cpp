// The smallest client area the main window allows holds the whole picture, measured with the
// real fonts of the QPainter surface.

#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/PlotCommon.h"
#include "core/view/PlotPaint.h"
#include "render/QPainterSurface.h"
#include "support/PlotFixtures.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <vector>

namespace qelvar {
namespace {

// Keeps the device rectangle of every text it draws.
class MeasuringSurface : public QPainterSurface {
public:
    using QPainterSurface::QPainterSurface;
    struct Placed {
        std::string text;
        QRect rect;
    };
    std::vector<Placed> m_texts;

protected:
    void DrawText(Point at, const std::string& text, const LogFont& font, ColorRef textColor,
                  ColorRef bkColor) override {
        const QFontMetrics metrics(DeviceFont(font));
        const int length = metrics.horizontalAdvance(QString::fromStdString(text));
        const Point d = LPtoDP(at);
        // Vertical titles run up from their corner, their height to the right.
        const QRect rect = font.lfEscapement != 0
                               ? QRect(d.x, d.y - length, metrics.height(), length)
                               : QRect(d.x, d.y, length, metrics.height());
        m_texts.push_back({text, rect});
        QPainterSurface::DrawText(at, text, font, textColor, bkColor);
    }
};

TEST(PictureFit, TheWholePictureFitsTheSmallestClientArea) {
    // Cross sections with Eta and Nubar (the widest right-axis labels, two decimals) and the
    // legend, in both plots.
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "log-log");
        GraphSet set;
        const std::vector<float> bounds = test::DecadeBounds(7, -5);
        test::SetGraph(set, 0, kTotal, bounds, {10, 2, 3, 10, 5, 4, 3, 2, 3, 4, 5, 6}, 4, 4);
        test::SetGraph(set, 1, kEta, bounds, std::vector<float>(12, 2.3f), 4, 4);
        test::SetGraph(set, 2, kNubar, bounds, std::vector<float>(12, 2.4f), 4, 4);
        ViewState view;
        view.m_nGraphs = 3;
        view.m_bLinear = linear;
        view.m_bLegend = true;
        QImage image(kMinClientWidth, kMinClientHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        DeviceFacts facts;
        facts.client = Rect{0, 0, kMinClientWidth, kMinClientHeight};
        MeasuringSurface surface(painter, facts);
        RecordingMessages messages;
        OnDraw(surface, set, view, 1, messages);
        const QRect client(0, 0, kMinClientWidth, kMinClientHeight);
        bool etaTitle = false;
        for (const MeasuringSurface::Placed& placed : surface.m_texts) {
            EXPECT_TRUE(client.contains(placed.rect)) << placed.text;
            etaTitle = etaTitle || placed.text.find("Eta") != std::string::npos;
        }
        EXPECT_TRUE(etaTitle);
        EXPECT_GT(surface.m_texts.size(), 15u);
    }
}

} // namespace
} // namespace qelvar
