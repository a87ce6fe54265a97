// The output commands through the real main window: Save Cross Section with its dialog and the
// real save window, Save as BITMAP through the image-saving module (missing, without its
// export, a stand-in that records its call, and the real one writing each format), and
// printing to PDF, preview and setup through the print path.

#include "GuiFixture.h"
#include "picstore/PicStore.h"
#include "gui/common/AppSettings.h"
#include "gui/common/CQtFileChooser.h"
#include "gui/app/CVemoApp.h"
#include "gui/app/CommandIds.h"
#include "core/export/BitmapMapping.h"
#include "gui/export/CExportController.h"
#include "gui/export/CSaveCrossSectionDlg.h"
#include "gui/export/CViewPrinter.h"
#include "core/export/DataExport.h"
#include "core/graphs/GraphLoader.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "render/PlotRender.h"
#include "support/RecordingSurface.h"
#include "core/view/PlotPaint.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLibrary>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <filesystem>
#include <functional>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// The words of a PDF page with their boxes in points, as pdftotext finds them.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};
QList<Word> PdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

const Word* FindWord(const QList<Word>& words, const QString& text) {
    for (const Word& word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}

// The stand-in module's records, read through the same loaded library.
template <typename T> T FakeRecord(const char* name) {
    QLibrary fake(QStringLiteral(QELVAR_FAKE_PICSTORE));
    auto fn = reinterpret_cast<T (*)()>(fake.resolve(name));
    return fn ? fn() : T{};
}

// The print path's plot modes: the fixture library, what puts the window into the mode, what
// shows the mode on the page, and the first word of the abscissa's title.
struct PrintMode {
    const char* szName;
    bool bRitLibrary;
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

const PrintMode kPrintModes[] = {
    {"log-log", false, [](StartedFrame&) {},
     [](const RecordingSurface& page) { return HasDecadeLabel(page); }, "Energy"},
    {"linear", false, [](StartedFrame& s) { s.frame.Action(kIdLinearScale)->trigger(); },
     [](const RecordingSurface& page) { return !HasDecadeLabel(page) && page.FindText("0 "); },
     "Energy"},
    {"ratio", false,
     [](StartedFrame& s) {
         WhenModal([](QWidget* dialog) { Control<QPushButton>(dialog, "1")->click(); });
         s.frame.Action(kIdRatio)->trigger();
     },
     [](const RecordingSurface& page) {
         return page.FindText(" ((Sigma/Ref.Sigma)-1) x 100 ") != nullptr;
     },
     "Energy"},
    {"table", true,
     [](StartedFrame& s) {
         GraphChoice choice;
         choice.nin = kZirconium;
         choice.reaction = kAbsorption;
         choice.bRit = true;
         choice.absPoint = RitPoint{50, 600};
         LoadGraphIntoSlot(s.View().Libraries(), s.View().Graphs(), 0, choice, s.messages);
         s.frame.Action(kIdResIntTable)->trigger();
     },
     [](const RecordingSurface& page) {
         return page.FindText("Dilution Cross Section (barn) ") != nullptr;
     },
     "Dilution"},
};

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
            for (int id = 1070; id <= 1077; ++id) {
                auto* box = save->findChild<QCheckBox*>(QString::number(id));
                shown << !box->isHidden();
                marked << box->isChecked();
                if (!box->isHidden())
                    texts << box->text();
            }
            save->findChild<QCheckBox*>(QStringLiteral("1071"))->setChecked(false);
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
                dialog.selectFile(target);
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
        const struct {
            QString path;
            const char* szMentions;
        } cases[] = {
            {QString::fromStdString(s.dir.File("PicStore-gone.so")), "PicStore-gone.so"},
            {QStringLiteral(QELVAR_FAKE_PICSTORE_WITHOUT_EXPORT), "SaveImage"},
            // A relative name counts from the program's folder, never from the working
            // directory, even when a module of that name lies there.
            {QStringLiteral("Planted.so"), "Planted.so"},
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
            QVERIFY2(QString::fromStdString(box.text).contains(QLatin1String(c.szMentions)),
                     (box.text + " | " + c.szMentions).c_str());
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
            const QList<Word> words = PdfWords(file);
            QVERIFY(FindWord(words, QStringLiteral("Energy")));
            QVERIFY(FindWord(words, QStringLiteral("barns")));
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

    void printingToPdfGivesOnePageWithThePlotInPlace() {
        for (const PrintMode& mode : kPrintModes) {
            StartedFrame s(mode.bRitLibrary);
            QVERIFY(s.exposed);
            mode.setUp(s);
            const QString pdf = QString::fromStdString(s.dir.File("page.pdf"));
            CViewPrinter& printer = s.View().Export().Printer();
            bool printDialog = false;
            printer.m_runModal = PrintToPdf(pdf, printDialog);
            s.frame.Action(kIdFilePrint)->trigger();
            QVERIFY2(printDialog, mode.szName);
            QVERIFY2(s.messages.m_entries.empty(), mode.szName);
            const QByteArray bytes = ReadAll(pdf);
            QVERIFY2(bytes.startsWith("%PDF-"), mode.szName);
            QCOMPARE(CountPdfPages(bytes), 1);

            // The drawn geometry on this printer's page: 5 x 6 inches, 1.5 inches from the left,
            // its bottom (page height in whole inches − 3) inches down.
            const DeviceFacts facts = PageFacts(printer.Printer());
            const int dpi = facts.nLogPixelsX;
            RecordingSurface page(facts.client.right, facts.client.bottom, true, dpi,
                                  facts.nVertSizeMm);
            RecordingMessages paintMessages;
            OnDraw(page, s.View().Graphs(), s.View().State(), 1, paintMessages);
            const Mapping& mapping = page.GetMapping();
            QCOMPARE(mapping.viewportExt, (Size{5 * dpi, 6 * dpi}));
            QCOMPARE(mapping.viewportOrg, (Point{dpi * 3 / 2, (facts.nVertSizeMm / 25 - 3) * dpi}));
            QVERIFY2(mode.shows(page), mode.szName);

            // The page itself: the abscissa's title centred under the plot, just below it.
            const double bottom = (facts.nVertSizeMm / 25 - 3) * 72.0;
            const QList<Word> words = PdfWords(pdf); // FindWord points into it
            const Word* title = FindWord(words, QString::fromLatin1(mode.szAbscissaTitle));
            QVERIFY2(title, mode.szName);
            QVERIFY2(title->xMin > 1.5 * 72 && title->xMax < 6.5 * 72, mode.szName);
            QVERIFY2(title->yMin > bottom && title->yMax < bottom + 72, mode.szName);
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
        QCOMPARE(s.messages.Texts(), (std::vector<std::string>{"The page could not be printed on " +
                                                               nowhere.toStdString()}));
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
