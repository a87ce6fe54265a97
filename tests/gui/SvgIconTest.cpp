// The program's icons read their pictures only when drawn; they must draw what the toolkit's
// own SVG icons draw, pixel for pixel, in every mode, state and device resolution.

#include "gui/common/SvgIcon.h"
#include "gui/app/CVemoApp.h"

#include <QApplication>
#include <QDirIterator>
#include <QPainter>
#include <QtTest>

using namespace qelvar;

// Compares icons made by SvgIcon with QIcon objects built from the same resource path. One test
// asks both for pixmaps and sizes, for each SVG in two resource folders; the other paints both
// into equal images. The resources must be registered first, which initTestCase does.
class SvgIconTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitQelvarResources(); }

    void drawsTheToolkitsPixels_data() {
        QTest::addColumn<QString>("path");
        int count = 0;
        for (const char* folder : {":/toolbar", ":/icons"}) {
            QDirIterator pictures(QString::fromLatin1(folder), {QStringLiteral("*.svg")});
            while (pictures.hasNext()) {
                const QString path = pictures.next();
                // Named after its path, so that a failure tells which picture differs.
                QTest::newRow(qPrintable(path)) << path;
                ++count;
            }
        }
        // Without this, missing resources would leave the table nearly or wholly empty and the
        // comparison would prove nothing.
        QVERIFY(count > 10);
    }

    void drawsTheToolkitsPixels() {
        QFETCH(QString, path);
        const QIcon ours = SvgIcon(path);
        const QIcon toolkits(path);
        QVERIFY(!ours.isNull());
        // Three sizes, two ratios, four modes and two states give 48 comparisons per picture; 30
        // by 16 covers a target that is not square.
        for (const QSize size : {QSize(30, 16), QSize(32, 32), QSize(16, 16)})
            for (const qreal ratio : {1.0, 2.0})
                for (const QIcon::Mode mode :
                     {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                        const QImage expected = toolkits.pixmap(size, ratio, mode, state).toImage();
                        const QImage got = ours.pixmap(size, ratio, mode, state).toImage();
                        QVERIFY(!got.isNull());
                        QCOMPARE(got, expected);
                        QCOMPARE(ours.actualSize(size, mode, state),
                                 toolkits.actualSize(size, mode, state));
                    }
    }

    void paintsTheToolkitsPixels() {
        const QIcon ours = SvgIcon(QStringLiteral(":/toolbar/print.svg"));
        const QIcon toolkits(QStringLiteral(":/toolbar/print.svg"));
        for (const qreal ratio : {1.0, 2.0})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                // Sized in device pixels: 80 by 48 at ratio 2, while painting still uses 40 by 24
                // logical units.
                QImage expected(QSize(40, 24) * ratio, QImage::Format_ARGB32_Premultiplied);
                expected.setDevicePixelRatio(ratio);
                expected.fill(Qt::white);
                // Copied after the fill and before any painting, so both start with the same ratio
                // and background.
                QImage got = expected;
                {
                    // The block ends the painter before the image is read.
                    QPainter painter(&expected);
                    toolkits.paint(&painter, QRect(5, 4, 30, 16), Qt::AlignCenter, mode);
                }
                {
                    QPainter painter(&got);
                    ours.paint(&painter, QRect(5, 4, 30, 16), Qt::AlignCenter, mode);
                }
                QCOMPARE(got, expected);
            }
    }
};

QTEST_MAIN(SvgIconTest)
#include "SvgIconTest.moc"
