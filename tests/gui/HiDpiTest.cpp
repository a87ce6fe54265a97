// Sharp pictures on a screen with a device pixel ratio above 1: the plot painted at twice the
// resolution keeps its geometry in logical pixels and gains detail, the view's own paint on a
// scaled screen (QT_SCALE_FACTOR=2, the second run of this test) matches that picture, and
// icons and the program's pictures come at the device resolution.

#include "GuiFixture.h"
#include "core/view/Readout.h"
#include "gui/common/PicturePixmap.h"
#include "gui/view/PlotClipboard.h"

#include <QAction>
#include <QToolBar>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// The share of pixels whose colours differ by more than `tolerance` in a channel.
double DifferentShare(const QImage& a, const QImage& b, int tolerance) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 different = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++different;
        }
    return double(different) / (double(x.width()) * x.height());
}

// The first column of `row` from `from` on that is darker than the background, or -1.
int FirstDarkColumn(const QImage& image, int row, int from) {
    for (int col = from; col < image.width(); ++col)
        if (qGray(image.pixel(col, row)) < 64)
            return col;
    return -1;
}

// The factor this run was started with.
qreal ScaleFactor() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

} // namespace

class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitMainWindowTests(); }

    void twiceTheResolutionKeepsTheGeometryAndAddsDetail() {
        StartedFrame s;
        QVERIFY(s.exposed);
        CVemoView& view = s.View();
        const QImage one = RenderViewImage(view, 1);
        const QImage two = RenderViewImage(view, 2);
        QCOMPARE(two.size(), one.size() * 2);
        QCOMPARE(two.deviceIndependentSize(), QSizeF(view.size()));

        // The same picture: scaled down, it is the 1x one but for the edges of text and lines.
        const QImage down = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(DifferentShare(down, one, 96) < 0.01, "the 2x picture is not the 1x one");
        // The value axis line lies at the same logical pixel (the axis title is left of it).
        const PixelBox box = ComputeReadout(view.Graphs(), view.State(), view.Libraries().Count(),
                                            {0, 0}, view.width(), view.height())
                                 .box;
        const int row = (box.top + box.bottom) / 2;
        QCOMPARE(FirstDarkColumn(one, row, box.left - 4), box.left);
        // Twice as wide at 2x, centred on the same logical line: the 1x line fills the pixel to
        // the right of it, as aliased lines do.
        const int twoLeft = FirstDarkColumn(two, 2 * row, 2 * box.left - 8);
        QVERIFY2(twoLeft >= 2 * box.left - 1 && twoLeft <= 2 * box.left,
                 qPrintable(QString::number(twoLeft)));
        QVERIFY(qGray(two.pixel(twoLeft + 1, 2 * row)) < 64);
        // More pixels, not bigger ones: text is drawn at the finer resolution, so the 2x
        // picture is not the 1x one blown up.
        const QImage blown = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(DifferentShare(two, blown, 96) > 0.001, "the 2x picture is the 1x one enlarged");
    }

    void scaledScreenPaintsAtTheDeviceResolution() {
        StartedFrame s;
        QVERIFY(s.exposed);
        CVemoView& view = s.View();
        const qreal ratio = ScaleFactor();
        QCOMPARE(view.devicePixelRatioF(), ratio);
        // The view's paint on the screen is the picture at the screen's ratio.
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.size(), view.size() * ratio);
        QVERIFY(DifferentShare(shown, RenderViewImage(view, ratio), 0) < 0.001);
        // Toolbar icons and the program's pictures come at the device resolution.
        for (QAction* action : s.frame.ToolBar()->actions()) {
            if (action->isSeparator())
                continue;
            const QPixmap icon = action->icon().pixmap(QSize(30, 16), ratio);
            QCOMPARE(icon.size(), QSize(30, 16) * ratio);
        }
        const QPixmap logo = PicturePixmap(QStringLiteral(":/icons/logo.svg"));
        QCOMPARE(logo.devicePixelRatio(), ratio);
        QCOMPARE(logo.deviceIndependentSize(), QSizeF(200, 72));
    }
};

QTEST_MAIN(HiDpiTest)
#include "HiDpiTest.moc"
