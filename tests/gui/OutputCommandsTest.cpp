// The output commands through the real main window: Save Cross Section with its dialog and the
// real save window, Save as BITMAP through the image-saving module (missing, without its
// export, a stand-in that records its call, and the real one writing each format), and
// printing to PDF, preview and setup through the print path.

#include "GuiFixture.h"
#include "core/export/BitmapMapping.h"
#include "core/export/DataExport.h"
#include "core/graphs/GraphLoader.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/view/PlotPaint.h"
#include "gui/app/CVemoApp.h"
#include "gui/app/CommandIds.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CQtFileChooser.h"
#include "gui/export/CExportController.h"
#include "gui/export/CSaveCrossSectionDlg.h"
#include "gui/export/CViewPrinter.h"
#include "picstore/PicStore.h"
#include "render/PlotRender.h"
#include "render/QPainterSurface.h"
#include "support/OutputTargets.h"
#include "support/RecordingSurface.h"
#include "support/qt/PdfWords.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLibrary>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <set>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

namespace {

// The stand-in module's records, read through the same loaded library.
template <typename T> T FakeRecord(const char* name) {
    QLibrary fake(QStringLiteral(QELVAR_FAKE_PICSTORE));
    auto fn = reinterpret_cast<T (*)()>(fake.resolve(name));
    return fn ? fn() : T{};
}

// The print path's plot modes on the demo library: what puts the window into the mode, what
// shows the mode on the page, and the first word of the abscissa's title.
struct PrintMode {
    const char* szName;
    std::function<void(StartedFrame&)> setUp;
    std::function<bool(const RecordingSurface&)> shows;
    const char* szAbscissaTitle;
};

bool HasDecadeLabel(const RecordingSurface& surface) {
    static const QRegularExpression label(QStringLiteral("^E[+-]\\d+  $"));
    for (const RecordedCall& call : surface.Texts())
        if (label.match(QString::fromStdString(call.text)).hasMatch())
            return true;
    return false;
}

constexpr int kDemoU235 = 92235;
constexpr int kDemoU238 = 92238;

// Graphs of the demo library into slots 0.. of the window, as Add would load them.
void LoadGraphs(StartedFrame& s, const std::vector<GraphChoice>& choices) {
    for (size_t i = 0; i < choices.size(); ++i) {
        GraphRecord& graph = s.View().Graphs().m_graphs[i];
        graph.bSymbols = true;
        QCOMPARE(LoadGraphIntoSlot(s.View().Libraries(), s.View().Graphs(), static_cast<int>(i),
                                   choices[i], s.messages),
                 ReadStatus::kLoaded);
    }
    s.View().State().m_nGraphs = static_cast<int>(choices.size());
    s.View().State().m_bLegend = true;
}

GraphChoice Choice(int nin, int reaction, int temperature = -1) {
    GraphChoice choice;
    choice.nin = nin;
    choice.reaction = reaction;
    choice.temperature = temperature;
    return choice;
}

GraphChoice TableChoice(int temperature) {
    GraphChoice choice = Choice(kDemoU238, kAbsorption);
    choice.bRit = true;
    choice.absPoint = RitPoint{50, static_cast<float>(temperature)};
    return choice;
}

const PrintMode kPrintModes[] = {
    {"log-log with Eta and Nubar",
     [](StartedFrame& s) {
         LoadGraphs(
             s, {Choice(kDemoU235, kTotal), Choice(kDemoU235, kEta), Choice(kDemoU235, kNubar)});
     },
     [](const RecordingSurface& page) { return HasDecadeLabel(page); }, "Energy"},
    {"linear",
     [](StartedFrame& s) {
         LoadGraphs(s, {Choice(kDemoU235, kFission), Choice(kDemoU238, kFission)});
         s.frame.Action(kIdLinearScale)->trigger();
     },
     [](const RecordingSurface& page) { return !HasDecadeLabel(page) && page.FindText("0 "); },
     "Energy"},
    {"ratio",
     [](StartedFrame& s) {
         LoadGraphs(s, {Choice(kDemoU238, kAbsorption, 293), Choice(kDemoU238, kAbsorption, 600),
                        Choice(kDemoU238, kAbsorption, 1200)});
         WhenModal([](QWidget* dialog) { Control<QPushButton>(dialog, kOk)->click(); });
         s.frame.Action(kIdRatio)->trigger();
     },
     [](const RecordingSurface& page) {
         return page.FindText(" ((Sigma/Ref.Sigma)-1) x 100 ") != nullptr;
     },
     "Energy"},
    {"table against dilution",
     [](StartedFrame& s) {
         LoadGraphs(s, {TableChoice(293), TableChoice(1200)});
         s.frame.Action(kIdResIntTable)->trigger();
     },
     [](const RecordingSurface& page) {
         return page.FindText("Dilution Cross Section (barn) ") != nullptr;
     },
     "Dilution"},
    {"table against temperature",
     [](StartedFrame& s) {
         LoadGraphs(s, {TableChoice(293), TableChoice(1200)});
         s.frame.Action(kIdResIntTable)->trigger();
         s.frame.Action(kIdRitVsTemp)->trigger();
     },
     [](const RecordingSurface& page) { return page.FindText("Temperature ( K )") != nullptr; },
     "Temperature"},
};

// Keeps every text the paint draws.
class TextKeepingSurface : public QPainterSurface {
public:
    using QPainterSurface::QPainterSurface;
    std::vector<std::string> m_texts;

protected:
    void DrawText(Point at, const std::string& text, const LogFont& font, ColorRef textColor,
                  ColorRef bkColor) override {
        m_texts.push_back(text);
        QPainterSurface::DrawText(at, text, font, textColor, bkColor);
    }
};

// The texts of the window's plot on a screen large enough that no label is thinned out,
// painted on copies so that the window's own state stays as it is.
std::vector<std::string> DrawnTexts(CVemoView& view) {
    GraphSet graphs = view.Graphs();
    ViewState state = view.State();
    QImage image(3840, 2160, QImage::Format_RGB32);
    QPainter painter(&image);
    DeviceFacts facts;
    facts.client = Rect{0, 0, 3840, 2160};
    TextKeepingSurface surface(painter, facts);
    RecordingMessages messages;
    OnDraw(surface, graphs, state, 1, messages);
    return surface.m_texts;
}

QString Faults(const std::vector<std::string>& faults) {
    QString all;
    for (const std::string& fault : faults)
        all += QStringLiteral("\n  ") + QString::fromStdString(fault);
    return all;
}

} // namespace

class OutputCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitMainWindowTests(); }

    void saveDialogListsTheGraphsAndWritesTheMarkedOnes() {
        StartedFrame s;
        GraphSet& graphs = s.View().Graphs();
        graphs.m_graphs[1] = graphs.m_graphs[0];
        graphs.m_graphs[1].nReaction = kAbsorption;
        graphs.m_graphs[2] = graphs.m_graphs[0];
        graphs.m_graphs[2].nReaction = kScattering;
        graphs.m_graphs[2].bOutScattering = true;
        s.View().State().m_nGraphs = 3;
        CExportController& output = s.View().Export();
        QStringList texts;
        QList<bool> shown, marked;
        output.m_runModal = [&](QDialog& dialog) {
            auto* save = qobject_cast<CSaveCrossSectionDlg*>(&dialog);
            if (!save)
                return int(QDialog::Rejected);
            texts << save->windowTitle();
            for (const char* id : kSaveGraphs) {
                auto* box = save->findChild<QCheckBox*>(id);
                shown << !box->isHidden();
                marked << box->isChecked();
                if (!box->isHidden())
                    texts << box->text();
            }
            save->findChild<QCheckBox*>(kSaveGraphs[1])->setChecked(false);
            save->accept();
            return save->result();
        };
        QStringList viewed;
        output.m_viewDataFile = [&](const QString& path) { viewed << path; };
        const std::string path = s.dir.File("three.dat");
        s.chooser.m_savePaths = {path};
        s.messages.m_answers = {MessageAnswer::kYes};
        s.frame.Action(kIdSaveCrossSection)->trigger();

        QCOMPARE(texts,
                 (QStringList{"Saving Cross Section Data in a file", "SMALL,H1-in-H2O,Total,293",
                              "SMALL,H1-in-H2O,Abs,293", "SMALL,H1-in-H2O,Out Scat,293"}));
        QCOMPARE(shown, (QList<bool>{true, true, true, false, false, false, false, false}));
        QCOMPARE(marked, shown);
        QCOMPARE(s.chooser.m_saveRequests, (std::vector<std::string>{"*.dat dat"}));
        QCOMPARE(ReadFileText(path),
                 FormatGraphSection(graphs.m_graphs[0]) + FormatGraphSection(graphs.m_graphs[2]));
        QCOMPARE(s.messages.Texts(),
                 (std::vector<std::string>{"Would You like to view the Data File"}));
        QCOMPARE(viewed, (QStringList{QString::fromStdString(path)}));

        // Cancel ends the command before the save window.
        output.m_runModal = [](QDialog&) { return int(QDialog::Rejected); };
        s.frame.Action(kIdSaveCrossSection)->trigger();
        QCOMPARE(s.chooser.m_saveRequests.size(), size_t{1});
    }

    void realSaveWindowHasNoTitleADefaultSuffixAndConfirmsReplacing() {
        TempDir dir;
        const QString before = QDir::currentPath();
        CQtFileChooser chooser;
        QString title = QStringLiteral("unset"), name, suffix;
        bool confirms = false, saves = false, wildcardKeptOpen = false;
        QString filter;
        const QString target = QString::fromStdString(dir.File("u235"));
        chooser.m_onDialogReady = [&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            suffix = dialog.defaultSuffix();
            saves = dialog.acceptMode() == QFileDialog::AcceptSave;
            confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name = edit->text();
            QTimer::singleShot(0, &dialog, [&dialog, &wildcardKeptOpen, &filter, target] {
                // Save with the initial "*.dat" lists the data files; it is not a file name.
                QMetaObject::invokeMethod(&dialog, "accept");
                wildcardKeptOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
                filter = dialog.selectedNameFilter();
                QDir::setCurrent(QDir::rootPath()); // as a file window may
                SelectFile(dialog, target);
                QMetaObject::invokeMethod(&dialog, "accept");
            });
        };
        std::string path;
        QVERIFY(chooser.ChooseSaveFile("*.dat", "dat", path));
        QCOMPARE(title, QStringLiteral("Save As")); // the toolkit's own
        QCOMPARE(name, QStringLiteral("*.dat"));
        QCOMPARE(suffix, QStringLiteral("dat"));
        QVERIFY(saves);
        QVERIFY(confirms);
        QVERIFY(wildcardKeptOpen);
        QCOMPARE(filter, QStringLiteral("*.dat"));
        QCOMPARE(QString::fromStdString(path), target + QStringLiteral(".dat"));
        QVERIFY(!QFileInfo::exists(QString::fromStdString(dir.File("*.dat"))));
        QCOMPARE(QDir::currentPath(), before);
    }

    void aMissingModuleGivesOneLastErrorBoxAndNothingElse() {
        StartedFrame s;
        const QString previous = QDir::currentPath();
        // Work elsewhere than in the program's folder, with a module planted there.
        QDir::setCurrent(QString::fromStdString(s.dir.Path().string()));
        const QString working = QDir::currentPath();
        QVERIFY(QFile::copy(QStringLiteral(QELVAR_FAKE_PICSTORE),
                            QDir(working).filePath("Planted.so")));
        const auto Files = [&s] {
            return std::distance(std::filesystem::directory_iterator(s.dir.Path()),
                                 std::filesystem::directory_iterator());
        };
        const auto filesBefore = Files();
        const QString programDir = QCoreApplication::applicationDirPath();
        const struct {
            QString path;
            QString mentions;
        } cases[] = {
            // The text names the very file looked for, not a variant of its name.
            {QString::fromStdString(s.dir.File("PicStore-gone.so")),
             QString::fromStdString(s.dir.File("PicStore-gone.so")) +
                 QStringLiteral(": cannot open shared object file")},
            {QStringLiteral(QELVAR_FAKE_PICSTORE_WITHOUT_EXPORT), QStringLiteral("SaveImage")},
            // A relative name counts from the program's folder, never from the working
            // directory, even when a module of that name lies there.
            {QStringLiteral("Planted.so"), programDir + QStringLiteral("/Planted.so: cannot open")},
        };
        for (const auto& c : cases) {
            s.messages.m_entries.clear();
            s.View().Export().m_strPicStorePath = c.path;
            s.frame.Action(kIdSaveBitmap)->trigger();
            QCOMPARE(s.messages.m_entries.size(), size_t{1});
            const RecordingMessages::Entry& box = s.messages.m_entries[0];
            QCOMPARE(box.caption, std::string("GetLastError"));
            QCOMPARE(box.icon, MessageIcon::kInformation);
            QCOMPARE(box.buttons, MessageButtons::kOk);
            QVERIFY2(QString::fromStdString(box.text).contains(c.mentions),
                     (box.text + " | " + c.mentions.toStdString()).c_str());
            QCOMPARE(QDir::currentPath(), working);
        }
        QCOMPARE(Files(), filesBefore);
        QDir::setCurrent(previous);
    }

    void theModuleGetsTheMappingAndTheWorkingDirectoryComesBack() {
        StartedFrame s;
        QVERIFY(s.exposed);
        const QString before = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(s.dir.Path().string()));
        const QString working = QDir::currentPath();
        s.View().Export().m_strPicStorePath = QStringLiteral(QELVAR_FAKE_PICSTORE);
        const int calls = FakeRecord<int>("FakePicStoreCalls");
        s.frame.Action(kIdSaveBitmap)->trigger();
        const QString after = QDir::currentPath();
        QDir::setCurrent(before);
        QCOMPARE(after, working); // the stand-in went to "/"
        QCOMPARE(FakeRecord<int>("FakePicStoreCalls"), calls + 1);
        QCOMPARE(FakeRecord<int>("FakePicStoreReserved"), 0);
        QCOMPARE(FakeRecord<void*>("FakePicStoreWindow"), static_cast<void*>(&s.View()));
        QVERIFY(s.messages.m_entries.empty());
        const PicStoreContext* context = FakeRecord<const PicStoreContext*>("FakePicStoreLast");
        QVERIFY(context);
        QCOMPARE(context->nVersion, PICSTORE_ABI_VERSION);
        QCOMPARE(context->nWidth, s.View().width());
        QCOMPARE(context->nHeight, s.View().height());
        const Mapping expected = SaveBitmapMapping(s.View().Graphs(), s.View().State(), 1,
                                                   s.View().width(), s.View().height());
        const PicStoreMapping& m = context->mapping;
        QCOMPARE((Point{m.nWindowOrgX, m.nWindowOrgY}), expected.windowOrg);
        QCOMPARE((Size{m.nWindowExtX, m.nWindowExtY}), expected.windowExt);
        QCOMPARE((Point{m.nViewportOrgX, m.nViewportOrgY}), (Point{100, s.View().height() - 50}));
        QCOMPARE((Size{m.nViewportExtX, m.nViewportExtY}), expected.viewportExt);
        // The callback painted the view's picture: its background gray.
        QCOMPARE(FakeRecord<unsigned>("FakePicStoreCorner"), 0xE0E0E0u);
    }

    void theModuleWritesEachFormat_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << "bmp" << QByteArray("bmp");
        QTest::newRow("png") << "png" << QByteArray("png");
        QTest::newRow("jpeg") << "jpg" << QByteArray("jpeg");
        QTest::newRow("svg") << "svg" << QByteArray();
        QTest::newRow("pdf") << "pdf" << QByteArray();
        QTest::newRow("no suffix is a bitmap") << "" << QByteArray("bmp");
    }
    void theModuleWritesEachFormat() {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, format);
        StartedFrame s;
        QVERIFY(s.exposed);
        s.View().State().m_bLegend = true;
        const QString file = QString::fromStdString(s.dir.File("plot")) +
                             (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
        CExportController& output = s.View().Export();
        output.m_strPicStorePath = QStringLiteral(QELVAR_PICSTORE);
        output.m_strBitmapFile = file;
        s.frame.Action(kIdSaveBitmap)->trigger();
        QVERIFY(s.messages.m_entries.empty());
        const QByteArray bytes = ReadAll(file);
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        if (!format.isEmpty()) {
            QImageReader reader(file);
            QCOMPARE(reader.format(), format);
            const QImage image = reader.read();
            QCOMPARE(image.size(), s.View().size());
            const QColor corner = image.pixelColor(2, 2);
            QVERIFY(qAbs(corner.red() - 0xE0) < 8 && qAbs(corner.blue() - 0xE0) < 8);
            if (format == "png")
                QVERIFY(
                    image.text(QStringLiteral("Mapping"))
                        .contains(
                            QStringLiteral("viewport origin 100 %1").arg(s.View().height() - 50)));
        } else if (suffix == QLatin1String("svg")) {
            QVERIFY(bytes.contains("<svg"));
            QVERIFY(bytes.contains("Energy in eV"));
            QVERIFY(bytes.contains("Cross Section in barns"));
            QVERIFY(bytes.contains("SMALL,"));  // the legend
            QVERIFY(!bytes.contains("<image")); // drawn, not a screenshot
        } else {
            QVERIFY(bytes.startsWith("%PDF-"));
            QCOMPARE(CountPdfPages(bytes), 1);
            QVERIFY(!bytes.contains("/Subtype /Image"));
            std::set<std::string> words;
            for (const PdfWord& word : ReadPdfPage(file.toStdString()).words)
                words.insert(word.text);
            QVERIFY(words.count("Energy"));
            QVERIFY(words.count("barns"));
        }
    }

    // The module on its own: a context it cannot use, or a file it cannot write, gives its
    // failure result, shows nothing and leaves no file.
    void theModuleRefusesWhatItCannotDo() {
        TempDir dir;
        QLibrary module(QStringLiteral(QELVAR_PICSTORE));
        const auto saveImage = reinterpret_cast<PicStoreSaveImageFn>(module.resolve("SaveImage"));
        QVERIFY(saveImage);
        const std::string file = dir.File("plot.png");
        const std::string nowhere = dir.File("no folder/plot.png");
        const auto paint = [](void*, void* painter) {
            static_cast<QPainter*>(painter)->fillRect(0, 0, 10, 10, Qt::black);
        };
        const auto Context = [&](const std::string& path) {
            PicStoreContext context{};
            context.nVersion = PICSTORE_ABI_VERSION;
            context.nWidth = 40;
            context.nHeight = 30;
            context.nDpiX = context.nDpiY = 96;
            context.paint = paint;
            context.szFileName = path.c_str();
            return context;
        };
        QCOMPARE(saveImage(nullptr, 0, nullptr), PICSTORE_FAILED);
        PicStoreContext context = Context(file);
        context.nVersion = PICSTORE_ABI_VERSION + 1;
        QCOMPARE(saveImage(&context, 0, nullptr), PICSTORE_FAILED);
        context = Context(file);
        context.paint = nullptr;
        QCOMPARE(saveImage(&context, 0, nullptr), PICSTORE_FAILED);
        context = Context(file);
        context.nWidth = 0;
        QCOMPARE(saveImage(&context, 0, nullptr), PICSTORE_FAILED);
        context = Context(nowhere);
        QCOMPARE(saveImage(&context, 0, nullptr), PICSTORE_FAILED);
        QVERIFY(std::filesystem::is_empty(dir.Path()));
        QVERIFY(!QApplication::activeModalWidget());
        context = Context(file);
        QCOMPARE(saveImage(&context, 0, nullptr), PICSTORE_WRITTEN);
        QCOMPARE(QImage(QString::fromStdString(file)).size(), QSize(40, 30));
    }

    // The module writes through the program's one picture writer: every format on every kind
    // of target, a whole file or the earlier one, nodes written in place, nothing left behind.
    void theModuleWritesEveryFormatOnEveryKindOfTarget() {
        TempDir dir;
        QLibrary module(QStringLiteral(QELVAR_PICSTORE));
        const auto saveImage = reinterpret_cast<PicStoreSaveImageFn>(module.resolve("SaveImage"));
        QVERIFY(saveImage);
        const auto paint = [](void*, void* painter) {
            static_cast<QPainter*>(painter)->fillRect(0, 0, 300, 200, Qt::darkBlue);
        };
        const struct {
            const char* name;
            const char* magic;
        } formats[] = {{"plot.bmp", "BM"},
                       {"plot.png", "\x89PNG"},
                       {"plot.jpg", "\xff\xd8"},
                       {"plot.svg", "<?xml"},
                       {"plot.pdf", "%PDF-"}};
        for (const auto& format : formats) {
            for (test::TargetKind kind : test::AllTargetKinds()) {
                const std::string trace =
                    std::string(format.name) + ", " + test::TargetKindName(kind) + ": ";
                test::OutputTarget target(dir, kind, format.name);
                if (!target.Skip().empty())
                    continue;
                PicStoreContext context{};
                context.nVersion = PICSTORE_ABI_VERSION;
                context.nWidth = 300;
                context.nHeight = 200;
                context.nDpiX = context.nDpiY = 96;
                context.paint = paint;
                context.szFileName = target.Path().c_str();
                target.BeginWrite();
                const int result = saveImage(&context, 0, nullptr);
                target.EndWrite();
                QVERIFY2(result == (target.ShouldSucceed() ? PICSTORE_WRITTEN : PICSTORE_FAILED),
                         trace.c_str());
                const std::string magic = format.magic;
                for (const std::string& fault : target.Verify([&](const std::string& bytes) {
                         return bytes.size() > 100 && bytes.rfind(magic, 0) == 0;
                     }))
                    QFAIL((trace + fault).c_str());
            }
        }
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Every plot mode printed to a PDF through the print window on A4 and Letter, portrait and
    // landscape, and on A5: one page, the plot 5 x 6 inches (on A5 shrunk with the whole
    // picture), and the page's words read well (none over another, all on the page, none made
    // of labels run together).
    void printingToPdfGivesOnePageThatReadsWellOnAnyPaper() {
        struct Paper {
            QPageSize::PageSizeId id;
            QPageLayout::Orientation orientation;
            const char* szName;
        };
        const Paper papers[] = {{QPageSize::A4, QPageLayout::Portrait, "A4 portrait"},
                                {QPageSize::A4, QPageLayout::Landscape, "A4 landscape"},
                                {QPageSize::Letter, QPageLayout::Portrait, "Letter portrait"},
                                {QPageSize::Letter, QPageLayout::Landscape, "Letter landscape"},
                                // Too small for the picture: shrunk to fit.
                                {QPageSize::A5, QPageLayout::Portrait, "A5 portrait"}};
        const std::string demo = std::string(QELVAR_DEMO_DIR) + "/demo.lib";
        for (const PrintMode& mode : kPrintModes) {
            StartedFrame s(std::vector<std::string>{demo});
            QVERIFY(s.exposed);
            mode.setUp(s);
            const std::vector<std::string> drawn = DrawnTexts(s.View());
            for (const Paper& paper : papers) {
                const QString where = QString::fromLatin1(mode.szName) + QStringLiteral(" on ") +
                                      QString::fromLatin1(paper.szName);
                const QString pdf = QString::fromStdString(s.dir.File("page.pdf"));
                CViewPrinter& printer = s.View().Export().Printer();
                // What Page Setup sets.
                printer.Printer().setPageLayout(
                    QPageLayout(QPageSize(paper.id), paper.orientation, QMarginsF()));
                bool printDialog = false;
                printer.m_runModal = PrintToPdf(pdf, printDialog);
                s.frame.Action(kIdFilePrint)->trigger();
                QVERIFY2(printDialog, qPrintable(where));
                QVERIFY2(s.messages.m_entries.empty(), qPrintable(where));
                const QByteArray bytes = ReadAll(pdf);
                QVERIFY2(bytes.startsWith("%PDF-"), qPrintable(where));
                QCOMPARE(CountPdfPages(bytes), 1);

                // The drawn geometry on this page: 5 x 6 inches of the page as laid out, with
                // the picture around it on the paper; `fit` of that on the paper.
                const DeviceFacts facts = PageFacts(printer.Printer());
                const double fit =
                    facts.fScaleX * facts.nLogPixelsX / printer.Printer().logicalDpiX();
                QVERIFY2(paper.id == QPageSize::A5 ? fit < 0.8 : fit == 1, qPrintable(where));
                const int dpi = facts.nLogPixelsX;
                RecordingSurface page(facts.client.right, facts.client.bottom, true, dpi,
                                      facts.nVertSizeMm);
                GraphSet graphs = s.View().Graphs();
                ViewState state = s.View().State();
                RecordingMessages paintMessages;
                OnDraw(page, graphs, state, 1, paintMessages);
                const Mapping& mapping = page.GetMapping();
                QCOMPARE(mapping.viewportExt, (Size{5 * dpi, 6 * dpi}));
                const Point org = mapping.viewportOrg;
                QVERIFY2(org.x >= dpi * 3 / 2 &&
                             org.x + 5 * dpi + dpi * 5 / 4 <= facts.client.right,
                         qPrintable(where));
                QVERIFY2(org.y - 6 * dpi - dpi / 2 >= 0 &&
                             org.y + dpi * 5 / 4 <= facts.client.bottom,
                         qPrintable(where));
                if (paper.orientation == QPageLayout::Portrait)
                    QCOMPARE(org, (Point{dpi * 3 / 2, (facts.nVertSizeMm / 25 - 3) * dpi}));
                QVERIFY2(mode.shows(page), qPrintable(where));

                // The page itself: its words, and the abscissa's title centred under the plot.
                const PdfPage words = ReadPdfPage(pdf.toStdString());
                const QString faults = Faults(PageFaults(words, drawn));
                QVERIFY2(faults.isEmpty(), qPrintable(where + faults));
                const double left = org.x * 72.0 / dpi * fit;
                const double bottom = org.y * 72.0 / dpi * fit;
                const PdfWord* title = nullptr;
                for (const PdfWord& word : words.words)
                    if (word.text == mode.szAbscissaTitle)
                        title = &word;
                QVERIFY2(title, qPrintable(where));
                QVERIFY2(title->xMin > left && title->xMax < left + 5 * 72 * fit,
                         qPrintable(where));
                QVERIFY2(title->yMin > bottom && title->yMax < bottom + 72 * fit,
                         qPrintable(where));
            }
        }
    }

    void printCancelledPrintsNothingAndAFailedStartIsTold() {
        StartedFrame s;
        CViewPrinter& printer = s.View().Export().Printer();
        const QString pdf = QString::fromStdString(s.dir.File("page.pdf"));
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(pdf);
        printer.m_runModal = [](QDialog&) { return int(QDialog::Rejected); };
        s.frame.Action(kIdFilePrint)->trigger();
        QVERIFY(!QFileInfo::exists(pdf));
        const QString nowhere = QString::fromStdString(s.dir.File("no folder/page.pdf"));
        printer.Printer().setOutputFileName(nowhere);
        QVERIFY(!printer.PrintPage());
        QCOMPARE(s.messages.Texts(), (std::vector<std::string>{"The page could not be printed to " +
                                                               nowhere.toStdString() +
                                                               " (No such file or directory)"}));
        // A full disk: the earlier file stays, the reason is told, nothing is left beside it.
        test::OutputTarget full(s.dir, test::TargetKind::kFullDisk, "page.pdf");
        printer.Printer().setOutputFileName(QString::fromStdString(full.Path()));
        full.BeginWrite();
        const bool printed = printer.PrintPage();
        full.EndWrite();
        QVERIFY(!printed);
        QCOMPARE(s.messages.Texts().back(),
                 "The page could not be printed to " + full.Path() + " (" + full.Reason() + ")");
        for (const std::string& fault : full.Verify(std::string()))
            QFAIL(fault.c_str());
    }

    void previewShowsOnePageAndSetupIsKept() {
        StartedFrame s;
        CViewPrinter& printer = s.View().Export().Printer();
        int pages = -1;
        printer.m_runModal = [&](QDialog& dialog) {
            if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
                preview->updatePreview();
                pages = preview->pageCount();
            }
            return int(QDialog::Rejected);
        };
        s.frame.Action(kIdFilePrintPreview)->trigger();
        QCOMPARE(pages, 1);

        QSettings().remove(QStringLiteral("Printer"));
        printer.m_runModal = [](QDialog& dialog) {
            auto* setup = qobject_cast<QPageSetupDialog*>(&dialog);
            if (!setup)
                return int(QDialog::Rejected);
            setup->printer()->setPageSize(QPageSize(QPageSize::A5));
            return int(QDialog::Accepted);
        };
        s.frame.Action(kIdFilePrintSetup)->trigger();
        QCOMPARE(QSettings().value(QStringLiteral("Printer/PageSize")).toString(),
                 QPageSize::key(QPageSize::A5));
        QSettings().remove(QStringLiteral("Printer"));
    }
};

QTEST_MAIN(OutputCommandsTest)
#include "OutputCommandsTest.moc"
