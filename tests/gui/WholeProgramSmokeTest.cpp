// A whole session through the real main window, as a user works: started on the demo library
// from the command line, eight graphs of eight types from two libraries added through the graph
// bar and the selection dialog, every plot mode and energy range with the coordinates readout
// following the mouse over the whole view, the data saved as .dat and .csv, the picture in every
// format of the image-saving module, one page printed to PDF, graphs removed and cleared. Each
// step starts a window of its own and brings it, through the same commands as the steps before
// it in such a session, to the state it needs, so that every step also runs alone; each checks
// the state it leaves and the message boxes it showed.

#include "GuiFixture.h"
#include "ModalScript.h"
#include "core/export/CsvExport.h"
#include "core/export/DataExport.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CommandIds.h"
#include "gui/export/CExportController.h"
#include "gui/export/CViewPrinter.h"
#include "gui/graphs/CGraphBarDlg.h"
#include "gui/graphs/CGraphEditController.h"
#include "gui/graphs/CSpinButtons.h"
#include "gui/view/CCoordinatesDlg.h"
#include "gui/view/CVemoView.h"
#include "support/EditFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <utility>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

namespace {

// Chooses the entry of a list as the user does; false when the list or the entry is missing.
bool Choose(QWidget* dialog, const char* id, const QString& text) {
    auto* combo = Control<QComboBox>(dialog, id);
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return true;
}

// Clicks the button; a missing one fails the test.
void Click(QWidget* parent, const char* id) {
    if (auto* button = Control<QAbstractButton>(parent, id))
        button->click();
    else
        QTest::qFail(qPrintable(QStringLiteral("no button %1 in %2")
                                    .arg(QString::fromLatin1(id), parent->objectName())),
                     __FILE__, __LINE__);
}

// A choice in the selection dialog: library, nuclide, type and temperature by their texts
// (an empty temperature: as offered), and the resonance table point as the n-th entries of the
// lists.
struct Selection {
    const char* szLibrary;
    const char* szNuclide;
    const char* szType;
    const char* szTemp;
    int nRitSigma = -1; // -1: no resonance tables
    int nRitTemp = 0;
};

// The file types of the image-saving module's save window: the start of the filter's text, the
// suffix, the first bytes of such a file, and the reader's name for a raster format.
struct PictureFormat {
    const char* szFilter;
    const char* szSuffix;
    const char* szMagic;
    const char* szFormat;
};
const PictureFormat kPictureFormats[] = {{"BITMAP", "bmp", "BM", "bmp"},
                                         {"PNG", "png", "\x89PNG", "png"},
                                         {"JPEG", "jpg", "\xFF\xD8\xFF", "jpeg"},
                                         {"SVG", "svg", "<?xml", nullptr},
                                         {"PDF", "pdf", "%PDF-", nullptr}};

// The energy of the readout in eV, or in its own unit in the table plot.
double Abscissa(const CCoordinatesDlg& readout, bool* ok) {
    const QString unit = readout.EnergyUnit()->text();
    const double factor = unit == QLatin1String("MeV")   ? 1e6
                          : unit == QLatin1String("keV") ? 1e3
                                                         : 1.0;
    return readout.EnergyEdit()->text().toDouble(ok) * factor;
}

} // namespace

// Runs a part of a session kept in a helper of its own; a check that failed inside it ends the
// step there, instead of the step going on in a state it did not expect.
#define PART(helper)                                                                               \
    do {                                                                                           \
        helper;                                                                                    \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

class WholeProgramSmokeTest : public QObject {
    Q_OBJECT

    // The step's window, its scripted dialogs and the second library's file.
    std::unique_ptr<StartedFrame> m_s;
    ModalScript m_dialogs;
    std::string m_strSecond;
    // Message boxes of the toolkit's own that came up past the injected interface (the
    // image-saving module has its own): recorded and closed, so that a stray box fails the
    // step instead of waiting for a user.
    QTimer m_boxWatch;
    QStringList m_strayBoxes;
    // Paints of the view while a graph in use held no data: the posted reloads of Remove must
    // run before the view paints with the new count.
    int m_nPaintsWithoutData = 0;
    int m_nPaints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_s || watched != &View() || event->type() != QEvent::Paint)
            return false;
        ++m_nPaints;
        for (int k = 0; k < State().m_nGraphs; ++k)
            if (!Graphs().m_graphs[static_cast<size_t>(k)].IsLoaded())
                ++m_nPaintsWithoutData;
        return false;
    }

    CVemoView& View() { return m_s->View(); }
    ViewState& State() { return m_s->View().State(); }
    GraphSet& Graphs() { return m_s->View().Graphs(); }
    QAction* Action(int id) { return m_s->frame.Action(id); }
    CGraphBarDlg& Bar() { return View().GraphEdit().GraphBar(); }
    // The text of the bar's field; none, with a warning naming it, when the field is missing.
    QString BarField(const char* id) {
        auto* field = Control<QLineEdit>(&Bar(), id);
        return field ? field->text() : QString();
    }

    // Lets the posted messages run, as the event loop does before the next paint.
    static void Idle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The end of a step: the message boxes shown since the last step are exactly these, none came
    // up past the injected interface, every scripted dialog has run, no modal dialog is left
    // open and the view never painted graphs without their data.
    void EndStep(const std::vector<std::string>& texts, const char* step) {
        Idle();
        // Taken before checking, so that one failed step does not fail the ones after it.
        const std::vector<std::string> shown = m_s->messages.Texts();
        m_s->messages.m_entries.clear();
        const QStringList stray = std::exchange(m_strayBoxes, {});
        QVERIFY2(shown == texts,
                 (std::string(step) + ": " + (shown.empty() ? "no box" : shown.front())).c_str());
        QVERIFY2(stray.isEmpty(), qPrintable(QString::fromLatin1(step) + QStringLiteral(": ") +
                                             stray.join(QStringLiteral(" | "))));
        QVERIFY2(!QApplication::activeModalWidget(), step);
        QVERIFY2(m_dialogs.Done(), step);
        QVERIFY2(std::exchange(m_nPaintsWithoutData, 0) == 0, step);
    }

    void MoveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(View().mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&View(), &move);
    }

    // Mouse moves over the whole view and a band outside it: every reading is a finite number,
    // and along the middle row of the plot the abscissa grows from left to right.
    void SweepReadout(const char* mode, const char* expectedValueUnit) {
        QVERIFY2(View().CoordinatesDlg(), mode); // the readout has been opened
        CCoordinatesDlg& readout = *View().CoordinatesDlg();
        QVERIFY2(readout.isVisible(), mode);
        const int w = View().width();
        const int h = View().height();
        for (int y = -20; y <= h + 20; y += 23)
            for (int x = -20; x <= w + 20; x += 29) {
                MoveTo(QPoint(x, y));
                bool ok = false;
                const double abscissa = Abscissa(readout, &ok);
                QVERIFY2(ok && std::isfinite(abscissa),
                         qPrintable(QStringLiteral("%1 at %2,%3: %4")
                                        .arg(mode)
                                        .arg(x)
                                        .arg(y)
                                        .arg(readout.EnergyEdit()->text())));
                if (readout.ValueEdit()->isVisible()) {
                    const double value = readout.ValueEdit()->text().toDouble(&ok);
                    QVERIFY2(ok && std::isfinite(value), mode);
                }
            }
        MoveTo(QPoint(80, h / 2));
        const double left = Abscissa(readout, nullptr);
        double previous = left;
        for (int x = 80; x <= 80 + w * 8 / 10; x += 7) {
            MoveTo(QPoint(x, h / 2));
            const double abscissa = Abscissa(readout, nullptr);
            QVERIFY2(abscissa >= previous,
                     qPrintable(QStringLiteral("%1 at x %2").arg(mode).arg(x)));
            previous = abscissa;
        }
        QVERIFY2(previous > left, mode);
        if (expectedValueUnit)
            QCOMPARE(readout.ValueUnit()->text(), QString::fromLatin1(expectedValueUnit));
    }

    // The readout over the log-log plot of the range shown, and over its linear plot where
    // Linear Scale is offered.
    void SweepBothScales(const char* range) {
        SweepReadout(range, "barn");
        m_s->frame.UpdateCommandUi();
        if (Action(kIdLinearScale)->isEnabled()) {
            Action(kIdLinearScale)->trigger();
            View().repaint();
            CheckModeMarks(true, false, false, range);
            SweepReadout(range, "barn");
            Action(kIdLinearScale)->trigger();
        }
        CheckModeMarks(false, false, false, range);
        EndStep({}, range);
    }

    // Add on the graph bar with the selection dialog scripted as `choice`; the scattering type
    // dialog follows for Scattering and takes out-scattering.
    void AddThroughBar(const Selection& choice) {
        const bool bScattering = QLatin1String(choice.szType) == QLatin1String("Scattering");
        m_dialogs.Then([this, choice](QDialog& d) {
            if (!Choose(&d, kSelectLibrary, QString::fromLatin1(choice.szLibrary))) {
                // Not in the set yet: Add Library, answered by the file chooser.
                m_s->chooser.m_selections = {{m_strSecond}};
                Click(&d, kSelectAddLibrary);
                QVERIFY(Choose(&d, kSelectLibrary, QString::fromLatin1(choice.szLibrary)));
            }
            QVERIFY(Choose(&d, kSelectNuclide, QString::fromLatin1(choice.szNuclide)));
            QVERIFY(Choose(&d, kSelectType, QString::fromLatin1(choice.szType)));
            if (*choice.szTemp)
                QVERIFY(Choose(&d, kSelectTemp, QString::fromLatin1(choice.szTemp)));
            auto* table = Control<QCheckBox>(&d, kSelectRitTable);
            QVERIFY2(table, choice.szType);
            if (choice.nRitSigma >= 0) {
                if (!table->isChecked())
                    Click(&d, kSelectRitTable);
                auto* sigmas = Control<QComboBox>(&d, kSelectAbsSigmas);
                auto* temps = Control<QComboBox>(&d, kSelectAbsTemps);
                QVERIFY2(sigmas && temps, choice.szType);
                QVERIFY(Choose(&d, kSelectAbsSigmas, sigmas->itemText(choice.nRitSigma)));
                QVERIFY(Choose(&d, kSelectAbsTemps, temps->itemText(choice.nRitTemp)));
            } else if (table->isChecked()) {
                Click(&d, kSelectRitTable);
            }
            Click(&d, kOk);
        });
        if (bScattering)
            m_dialogs.Then([](QDialog& d) {
                Click(&d, kScatteringOut);
                Click(&d, kOk);
            });
        Click(&Bar(), kBarAdd);
        Idle();
    }

    // Moves the bar's spin to graph `number` with its arrows.
    void ShowOnBar(int number) {
        auto* spin = Control<CSpinButtons>(&Bar(), kBarSpin);
        QVERIFY(spin);
        for (int guard = 0; guard < kMaxGraphs && spin->Position() != number; ++guard)
            Click(spin, spin->Position() < number ? "up" : "down");
        QCOMPARE(spin->Position(), number);
        QCOMPARE(BarField(kBarNumber), QString::number(number));
    }

    // Save as BITMAP, the module's own save window answered with the file type and the name
    // `<mode>.<suffix>`: the file holds a picture of the view in that format.
    void SavePicture(const PictureFormat& format, const char* mode) {
        const std::string file = m_s->dir.File(std::string(mode) + "." + format.szSuffix);
        QString filter;
        const bool bAsked = AnswerModal(
            [&](QWidget* modal) {
                auto* save = qobject_cast<QFileDialog*>(modal);
                if (!save) {
                    modal->close();
                    return;
                }
                for (const QString& offered : save->nameFilters())
                    if (offered.startsWith(QLatin1String(format.szFilter)))
                        save->selectNameFilter(offered);
                filter = save->selectedNameFilter();
                SelectFile(*save, QString::fromStdString(file));
                QMetaObject::invokeMethod(save, "accept");
            },
            [this] { Action(kIdSaveBitmap)->trigger(); });
        QVERIFY2(bAsked, format.szSuffix);
        EndStep({}, format.szSuffix);
        QVERIFY2(filter.startsWith(QLatin1String(format.szFilter)), format.szSuffix);
        const QByteArray bytes = ReadAll(file);
        QVERIFY2(bytes.startsWith(format.szMagic), file.c_str());
        if (format.szFormat) {
            QImageReader reader(QString::fromStdString(file));
            QCOMPARE(reader.format(), QByteArray(format.szFormat));
            QCOMPARE(reader.read().size(), View().size());
        } else if (QLatin1String(format.szSuffix) == QLatin1String("svg")) {
            QVERIFY(bytes.contains("<svg"));
            QVERIFY(bytes.trimmed().endsWith("</svg>"));
        } else {
            QCOMPARE(CountPdfPages(bytes), 1);
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        }
    }

    // File > Print... with "Print to File (PDF)" chosen in the print window: one page.
    void PrintPage(const char* mode) {
        const QString pdf = QString::fromStdString(m_s->dir.File(std::string(mode) + "-page.pdf"));
        CViewPrinter& printer = View().Export().Printer();
        bool bAsked = false;
        printer.m_runModal = PrintToPdf(pdf, bAsked);
        Action(kIdFilePrint)->trigger();
        QVERIFY2(bAsked, mode);
        EndStep({}, mode);
        const QByteArray bytes = ReadAll(pdf.toStdString());
        QVERIFY2(bytes.startsWith("%PDF-"), mode);
        QCOMPARE(CountPdfPages(bytes), 1);
    }

    void CheckModeMarks(bool bLinear, bool bRatio, bool bRit, const char* step) {
        m_s->frame.UpdateCommandUi();
        QVERIFY2(State().m_bLinear == bLinear && Action(kIdLinearScale)->isChecked() == bLinear,
                 step);
        QVERIFY2(State().m_bRatio == bRatio && Action(kIdRatio)->isChecked() == bRatio, step);
        QVERIFY2(State().m_bRit == bRit && Action(kIdResIntTable)->isChecked() == bRit, step);
        QVERIFY2(Action(kIdCoordinates)->isChecked() == State().m_bCoordinates, step);
    }

    void ChooseEnergyRange(const std::function<void(QWidget*)>& choose) {
        QVERIFY(AnswerModal(choose, [this] { Action(kIdEnergyRange)->trigger(); }));
    }

    void SaveData(const std::string& path, MessageAnswer view) {
        m_dialogs.Then([](QDialog& d) {
            for (const char* id : kSaveGraphs) {
                auto* box = Control<QCheckBox>(&d, id);
                QVERIFY(box && !box->isHidden() && box->isChecked());
            }
            Click(&d, kOk);
        });
        m_s->chooser.m_savePaths = {path};
        m_s->messages.m_answers = {view};
        Action(kIdSaveCrossSection)->trigger();
        EndStep({"Would You like to view the Data File"}, "save cross section");
    }

    // `qelvar data/demo/demo.lib`, with the dialogs of graph editing and output scripted, the
    // data file viewer stubbed and the real image-saving module; a copy of the demo library
    // beside it is the second library.
    void StartWindow() {
        const std::string demo = QELVAR_DEMO_DIR "/demo.lib";
        m_s = std::make_unique<StartedFrame>(
            CVemoApp::LibraryArguments({QStringLiteral("qelvar"), QString::fromStdString(demo)}));
        View().installEventFilter(this);
        View().GraphEdit().m_runModal = m_dialogs.Runner();
        View().Export().m_runModal = m_dialogs.Runner();
        View().Export().m_viewDataFile = [](const QString&) {};
        View().Export().m_strPicStorePath = QStringLiteral(QELVAR_PICSTORE);
        m_strSecond = CopyDemoLibrary(m_s->dir, "endf7");
    }

    // Graphs 2 to 8 through the bar; the second library comes in through Add Library of the
    // selection dialog.
    void AddSevenGraphs() {
        Action(kIdAddRemoveEditGraphs)->trigger();
        Idle();
        QVERIFY(Bar().isVisible());
        QVERIFY(State().m_bGraphBar);
        const Selection added[] = {
            {"DEMO", "U-238", "Absorption", "", 2, 1},   {"ENDF7", "U-235", "Transport", "600"},
            {"ENDF7", "H1-in-H2O", "Scattering", "600"}, {"DEMO", "Pu-239", "Fission", "600"},
            {"ENDF7", "U-235", "Abs_Fis", "900"},        {"DEMO", "Pu-239", "NuFission", "900"},
            {"ENDF7", "U-235", "Eta", "1200"},
        };
        int n = 1;
        for (const Selection& choice : added) {
            AddThroughBar(choice);
            ++n;
            QCOMPARE(State().m_nGraphs, n);
            const GraphRecord& graph = Graphs().m_graphs[static_cast<size_t>(n - 1)];
            QVERIFY(graph.IsLoaded());
            QCOMPARE(graph.szLibName, std::string(choice.szLibrary));
            QCOMPARE(graph.szName, std::string(choice.szNuclide));
            QCOMPARE(ReactionTypeName(graph.nReaction), std::string(choice.szType));
            QCOMPARE(graph.bRit, choice.nRitSigma >= 0);
            if (*choice.szTemp)
                QCOMPARE(QString::number(graph.nTemp), QString::fromLatin1(choice.szTemp));
            QCOMPARE(BarField(kBarNumber), QString::number(n)); // the bar shows the new graph
            QCOMPARE(BarField(kBarNuclide), QString::fromLatin1(choice.szNuclide));
            EndStep({}, choice.szType);
        }
        QCOMPARE(View().Libraries().Count(), 2);
        QVERIFY(Graphs().m_graphs[3].bOutScattering);
        QCOMPARE(BarField(kBarType), QStringLiteral("Eta"));
    }

    // The eight graphs with the legend and the readout on, as the plots left them.
    void EightGraphsShown() {
        PART(AddSevenGraphs());
        Action(kIdLegend)->trigger();
        Action(kIdCoordinates)->trigger();
        QVERIFY(State().m_bLegend);
        QVERIFY(View().CoordinatesDlg() && View().CoordinatesDlg()->isVisible());
        EndStep({}, "legend and readout");
    }

    // Remove on the bar: the last graph, the first, then the second until one is left, U-238's
    // absorption from the tables; each time the graphs close up in order and keep their data.
    void RemoveDownToOne() {
        QVERIFY(Bar().isVisible());
        ShowOnBar(8);
        Click(&Bar(), kBarRemove);
        Idle();
        QCOMPARE(State().m_nGraphs, 7);
        QCOMPARE(BarField(kBarNumber), QStringLiteral("7")); // the graph before the removed one

        ShowOnBar(1);
        Click(&Bar(), kBarRemove);
        Idle();
        QCOMPARE(State().m_nGraphs, 6);
        QCOMPARE(Graphs().m_graphs[0].szName, std::string("U-238"));
        QVERIFY(Graphs().m_graphs[0].bRit);
        QCOMPARE(BarField(kBarNumber), QStringLiteral("1"));
        QCOMPARE(BarField(kBarType), QStringLiteral("Absorption(RIT)"));

        for (int n = 5; n >= 1; --n) {
            ShowOnBar(2);
            Click(&Bar(), kBarRemove);
            Idle();
            QCOMPARE(State().m_nGraphs, n);
            for (int k = 0; k < n; ++k)
                QVERIFY(Graphs().m_graphs[static_cast<size_t>(k)].IsLoaded());
        }
        QCOMPARE(Graphs().m_graphs[0].nReaction, int(kAbsorption));
    }

    // Two more absorption graphs of U-238 from the second library, the first of them from the
    // tables: Ratio... is offered.
    void AddTwoAbsorptionGraphs() {
        AddThroughBar({"ENDF7", "U-238", "Absorption", "", 0, 3});
        AddThroughBar({"ENDF7", "U-238", "Absorption", "1200"});
        QCOMPARE(State().m_nGraphs, 3);
        QVERIFY(Graphs().m_graphs[1].bRit);
        QVERIFY(!Graphs().m_graphs[2].bRit);
        m_s->frame.UpdateCommandUi();
        QVERIFY(Action(kIdRatio)->isEnabled());
        EndStep({}, "three absorption graphs");
    }

    // Ratio... against the second of the three graphs, which the dialog offers.
    void RatioAgainstTheSecond() {
        QStringList offered;
        QVERIFY(AnswerModal(
            [&offered](QWidget* dialog) {
                QCOMPARE(dialog->objectName(), QString::fromLatin1(kSelectReferenceDialog));
                for (int k = 0; k < 4; ++k) {
                    auto* radio = Control<QRadioButton>(dialog, kReferenceGraphs[k]);
                    QVERIFY(radio);
                    if (radio->isVisible())
                        offered << radio->text();
                }
                Click(dialog, kReferenceGraphs[1]);
                Click(dialog, kOk);
            },
            [this] { Action(kIdRatio)->trigger(); }));
        QCOMPARE(offered.size(), 3);
        QVERIFY(offered[1].startsWith(QLatin1String("ENDF7,U-238,Absorption(RIT:")));
        QCOMPARE(offered[2], QStringLiteral("ENDF7,U-238,Absorption,1200"));
        QCOMPARE(State().m_nReference, 1);
        View().repaint();
        CheckModeMarks(false, true, false, "ratio");
        QVERIFY(State().m_bRatioDrawn);
    }

    // Res.Int.Table over the ratio plot: against dilution, at the first resonance group.
    void TablePlotOn() {
        Action(kIdResIntTable)->trigger(); // takes precedence over the ratio plot
        CheckModeMarks(false, true, true, "table");
        QCOMPARE(State().m_nRitGroup, Graphs().m_graphs[0].nFastGroups);
        QVERIFY(State().m_bRitVsSigma);
    }

    // Remove while the table plot is on: the ratio plot is left, the table plot stays and the
    // tables move with their graph. A graph of another type then switches the table plot off.
    void RemoveAndAddInTheTablePlot() {
        ShowOnBar(1);
        Click(&Bar(), kBarRemove);
        Idle();
        QCOMPARE(State().m_nGraphs, 2);
        CheckModeMarks(false, false, true, "removed in the table plot");
        const GraphRecord& first = Graphs().m_graphs[0];
        QCOMPARE(first.szLibName, std::string("ENDF7"));
        QVERIFY(first.bRit);
        QCOMPARE(Graphs().m_ritRecords[0].ppTables.size(), size_t(first.nResGroups));
        QVERIFY(Graphs().m_ritRecords[2].ppTables.empty()); // the freed position has none
        View().repaint();
        SweepReadout("table after remove", nullptr);
        EndStep({}, "removed in the table plot");

        AddThroughBar({"DEMO", "U-235", "Total", ""});
        QCOMPARE(State().m_nGraphs, 3);
        CheckModeMarks(false, false, false, "another type");
        EndStep({"Reaction types should be same for all graphs"}, "another type");
        SweepReadout("after the table plot", "barn");
    }

private slots:
    void initTestCase() {
        InitMainWindowTests();
        connect(&m_boxWatch, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    m_strayBoxes << box->text();
                    box->reject();
                }
        });
        m_boxWatch.start(20);
    }

    // Every step on a window of its own, started on the same profile.
    void init() {
        QSettings().clear();
        m_dialogs = ModalScript();
        m_strayBoxes.clear();
        m_nPaints = 0;
        m_nPaintsWithoutData = 0;
        StartWindow();
        QVERIFY2(m_s->bStarted, "the window did not start on the demo library");
    }

    void cleanup() {
        m_s.reset();
        Idle();
    }

    // `qelvar data/demo/demo.lib`: no welcome and no file window, graph 1 is the list's first
    // nuclide, Total, at its first temperature.
    void startsOnTheDemoLibraryFromTheCommandLine() {
        QVERIFY(m_s->bStarted);
        QVERIFY(m_s->exposed);
        QCOMPARE(m_s->nWelcomes, 0);
        QCOMPARE(m_s->chooser.m_nCalls, 0);
        QCOMPARE(View().Libraries().Count(), 1);
        QCOMPARE(State().m_nGraphs, 1);
        QCOMPARE(Graphs().m_graphs[0].szName, std::string("U-235"));
        QCOMPARE(Graphs().m_graphs[0].nReaction, int(kTotal));
        QCOMPARE(m_s->frame.windowTitle(),
                 QStringLiteral("Nuclear Data From WIMS-D Library - Qelvar3.0"));
        CheckModeMarks(false, false, false, "start");
        EndStep({}, "start");
    }

    // Graphs 2 to 8 through the bar, of eight types from two libraries. The ninth Add is refused.
    void addsEightGraphsOfEightTypesFromTwoLibraries() {
        PART(AddSevenGraphs());
        Click(&Bar(), kBarAdd);
        QCOMPARE(State().m_nGraphs, 8);
        EndStep({"This program can display only 8 graphs"}, "ninth");
        m_s->frame.UpdateCommandUi();
        QVERIFY(Action(kIdClearAll)->isEnabled());
    }

    // Log-log, then Linear Scale and back; Ratio... is not offered for eight types and the table
    // plot refuses them; the readout follows the mouse in the log-log and linear plots.
    void logLogAndLinearPlotsWithTheReadout() {
        PART(AddSevenGraphs());
        Action(kIdLegend)->trigger();
        QVERIFY(State().m_bLegend);
        QVERIFY(Action(kIdLegend)->isChecked());
        const int paints = m_nPaints;
        View().repaint();
        QVERIFY(m_nPaints > paints); // the paints are watched
        CheckModeMarks(false, false, false, "log-log");
        QVERIFY(!Action(kIdRatio)->isEnabled());
        QVERIFY(Action(kIdLinearScale)->isEnabled());
        Action(kIdCoordinates)->trigger();
        QVERIFY(View().CoordinatesDlg()->isVisible());
        SweepReadout("log-log", "barn");
        QVERIFY(View().CoordinatesDlg()->EtaNubarEdit()->isVisible()); // graph 8 is Eta

        const QImage logLog = View().grab().toImage();
        Action(kIdLinearScale)->trigger();
        CheckModeMarks(true, false, false, "linear");
        QVERIFY(View().grab().toImage() != logLog);
        SweepReadout("linear", "barn");
        Action(kIdLinearScale)->trigger();
        CheckModeMarks(false, false, false, "linear off");

        Action(kIdResIntTable)->trigger();
        CheckModeMarks(false, false, false, "table refused");
        EndStep({"Reaction types should be same for all graphs"}, "table refused");
    }

    // Every range of the Energy Range dialog, the user range in eV, keV and MeV; the picture
    // follows each and the readout stays finite over the whole view.
    void everyEnergyRange() {
        PART(EightGraphsShown());
        const struct {
            const char* szRadio;
            int nRange;
        } ranges[] = {{kRangeFast, 1},          {kRangeResonance, 2},        {kRangeThermal, 3},
                      {kRangeResonanceFast, 4}, {kRangeThermalResonance, 5}, {kRangeAllGroups, 0}};
        QImage before = View().grab().toImage();
        for (const auto& range : ranges) {
            ChooseEnergyRange([&range](QWidget* d) {
                Click(d, range.szRadio);
                Click(d, kOk);
            });
            QCOMPARE(State().m_nEnergyRange, range.nRange);
            const QImage now = View().grab().toImage();
            QVERIFY2(now != before, range.szRadio);
            before = now;
            SweepBothScales(range.szRadio);
        }
        const struct {
            const char* szUnit;
            const char* szMin;
            const char* szMax;
            float fMin, fMax;
            bool bLinearEnergy;
        } users[] = {{kRangeEV, "5", "40", 5.0f, 40.0f, true}, // 100 eV or less: a linear axis
                     {kRangeKeV, "0", "100", 0.0f, 100000.0f, false},
                     {kRangeMeV, "0.5", "5", 500000.0f, 5000000.0f, false}};
        for (const auto& user : users) {
            ChooseEnergyRange([&user](QWidget* d) {
                Click(d, kRangeUserDefined);
                Click(d, user.szUnit);
                Control<QLineEdit>(d, kRangeMin)->setText(QString::fromLatin1(user.szMin));
                Control<QLineEdit>(d, kRangeMax)->setText(QString::fromLatin1(user.szMax));
                Click(d, kOk);
            });
            QCOMPARE(State().m_nEnergyRange, 6);
            QCOMPARE(State().m_fEnergyMin, user.fMin);
            QCOMPARE(State().m_fEnergyMax, user.fMax);
            const QImage now = View().grab().toImage();
            QVERIFY2(now != before, user.szUnit);
            QCOMPARE(State().m_bLinearEnergy, user.bLinearEnergy);
            before = now;
            SweepBothScales(user.szUnit);
        }
        ChooseEnergyRange([](QWidget* d) {
            Click(d, kRangeAllGroups);
            Click(d, kOk);
        });
        QCOMPARE(State().m_nEnergyRange, 0);
    }

    // Save Cross Section as .dat and as .csv: the dialog offers and marks all eight graphs, the
    // save window is the chooser's, and the files hold every graph.
    void savesTheDataAsDatAndCsv() {
        PART(EightGraphsShown());
        const std::string dat = m_s->dir.File("eight.dat");
        SaveData(dat, MessageAnswer::kNo);
        std::string expected;
        for (int k = 0; k < 8; ++k)
            expected += FormatGraphSection(Graphs().m_graphs[static_cast<size_t>(k)],
                                           &Graphs().m_ritRecords[static_cast<size_t>(k)]);
        QCOMPARE(ReadFileText(dat), expected);
        QVERIFY(ReadAll(dat).startsWith("DEMO U-235 Total 293"));

        const std::string csv = m_s->dir.File("eight.csv");
        SaveData(csv, MessageAnswer::kNo);
        const QList<QByteArray> rows = ReadAll(csv).split('\n');
        QVERIFY(
            rows[0].startsWith("Group,HighEnergy (eV),LowEnergy (eV),\"DEMO,U-235,Total,293\","));
        std::string header = "Group,HighEnergy (eV),LowEnergy (eV)";
        for (size_t k = 0; k < 8; ++k)
            header +=
                "," + CsvField(GraphDescription(Graphs().m_graphs[k], Graphs().m_ritRecords[k]));
        QCOMPARE(rows[0].toStdString(), header);
        QCOMPARE(rows.size(), 1 + 69 + 1); // the header, 69 groups, the last line end
        QVERIFY(rows[1].startsWith("0,1e+07,"));
        QVERIFY(rows[69].startsWith("68,"));
        QCOMPARE(m_s->chooser.m_saveRequests, (std::vector<std::string>{"*.dat dat", "*.dat dat"}));
    }

    // Save as BITMAP through the real module in each of its formats.
    void savesThePictureInEveryFormat() {
        PART(EightGraphsShown());
        QVERIFY(View().Export().m_strBitmapFile.isEmpty());
        for (const PictureFormat& format : kPictureFormats)
            SavePicture(format, "log-log");
        QVERIFY(ReadAll(m_s->dir.File("log-log.svg")).contains("Energy in eV"));
    }

    // File > Print... with "Print to File (PDF)": one page.
    void printsOnePageToPdf() {
        PART(EightGraphsShown());
        PrintPage("log-log");
    }

    // Remove on the bar down to one graph, which the readout then follows alone; the last graph
    // is not removed.
    void removesGraphsOnTheBar() {
        PART(EightGraphsShown());
        PART(RemoveDownToOne());
        View().repaint();
        SweepReadout("one graph", "barn");
        Click(&Bar(), kBarRemove);
        QCOMPARE(State().m_nGraphs, 1);
        EndStep({" Only One graph exist. Instead of removing You Can edit this graph"}, "remove");
    }

    // Two more absorption graphs of U-238 from the second library beside the one left: the ratio
    // plot against the second graph, then the table plot against dilution and temperature
    // through the groups.
    void ratioAndTablePlotsOfOneType() {
        PART(EightGraphsShown());
        PART(RemoveDownToOne());
        PART(AddTwoAbsorptionGraphs());
        PART(RatioAgainstTheSecond());
        SweepReadout("ratio", "%");
        EndStep({}, "ratio");
        SavePicture(kPictureFormats[1], "ratio");
        SavePicture(kPictureFormats[3], "ratio");
        QVERIFY(ReadAll(m_s->dir.File("ratio.svg")).contains("((Sigma/Ref.Sigma)-1) x 100"));
        PrintPage("ratio");
        CheckModeMarks(false, true, false, "ratio saved");

        PART(TablePlotOn());
        SweepReadout("table against dilution", nullptr);
        QCOMPARE(View().CoordinatesDlg()->EnergyUnit()->text(), QStringLiteral("barn"));
        // The keys are the main window's shortcuts. The offscreen platform leaves the hidden
        // reference dialog the active window, where a desktop gives the activation back.
        QApplication::setActiveWindow(&m_s->frame);
        QCOMPARE(QApplication::activeWindow(), &m_s->frame);
        QWidget* target = &View();
        QTest::keyClick(target, Qt::Key_T);
        QVERIFY(!State().m_bRitVsSigma);
        SweepReadout("table against temperature", nullptr);
        QCOMPARE(View().CoordinatesDlg()->EnergyUnit()->text(), QStringLiteral("K"));
        const int first = Graphs().m_graphs[0].nFastGroups;
        const int last = first + Graphs().m_graphs[0].nResGroups - 1;
        QTest::keyClick(target, Qt::Key_P);
        QCOMPARE(State().m_nRitGroup, last);
        QTest::keyClick(target, Qt::Key_N);
        QCOMPARE(State().m_nRitGroup, first);
        QTest::keyClick(target, Qt::Key_N);
        QCOMPARE(State().m_nRitGroup, first + 1);
        QTest::keyClick(target, Qt::Key_S);
        QVERIFY(State().m_bRitVsSigma);
        SweepReadout("table, second group", nullptr);
        EndStep({}, "table");
        SavePicture(kPictureFormats[1], "table");
        SavePicture(kPictureFormats[4], "table");
        PrintPage("table");
        CheckModeMarks(false, true, true, "table saved");

        // The data file of the table plot starts with the resonance integral section.
        const std::string dat = m_s->dir.File("table.dat");
        m_dialogs.Then([](QDialog& d) { Click(&d, kOk); });
        m_s->chooser.m_savePaths = {dat};
        m_s->messages.m_answers = {MessageAnswer::kNo};
        Action(kIdSaveCrossSection)->trigger();
        EndStep({"Would You like to view the Data File"}, "table data");
        QCOMPARE(ReadFileText(dat), FormatDataFile(Graphs(), State(), {true, true, true}));
    }

    // Remove while the table plot is on, then a graph of another type (see the helper).
    void removeAndAddWhileTheTablePlotIsOn() {
        PART(EightGraphsShown());
        PART(RemoveDownToOne());
        PART(AddTwoAbsorptionGraphs());
        PART(RatioAgainstTheSecond());
        PART(TablePlotOn());
        PART(RemoveAndAddInTheTablePlot());
    }

    // Clear All keeps graph 1, whose tables the table plot then shows alone; the bar follows;
    // closing the readout and the bar clears their check marks.
    void clearsAllAndCloses() {
        PART(EightGraphsShown());
        PART(RemoveDownToOne());
        PART(AddTwoAbsorptionGraphs());
        PART(RatioAgainstTheSecond());
        PART(TablePlotOn());
        PART(RemoveAndAddInTheTablePlot());
        Action(kIdClearAll)->trigger();
        Idle();
        QCOMPARE(State().m_nGraphs, 1);
        QVERIFY(Graphs().m_graphs[0].IsLoaded());
        QCOMPARE(BarField(kBarNumber), QStringLiteral("1"));
        QCOMPARE(BarField(kBarLibrary), QStringLiteral("ENDF7"));
        m_s->frame.UpdateCommandUi();
        QVERIFY(!Action(kIdClearAll)->isEnabled());
        SweepReadout("cleared", "barn");
        Action(kIdResIntTable)->trigger();
        CheckModeMarks(false, false, true, "one table");
        SweepReadout("one table", nullptr);
        Action(kIdResIntTable)->trigger();
        CheckModeMarks(false, false, false, "table off");

        Action(kIdCoordinates)->trigger();
        QVERIFY(!View().CoordinatesDlg()->isVisible());
        Action(kIdAddRemoveEditGraphs)->trigger();
        Idle();
        QVERIFY(!Bar().isVisible());
        QVERIFY(!State().m_bGraphBar);
        CheckModeMarks(false, false, false, "end");
        EndStep({}, "end");
    }

    // File > Exit with the graph bar and the readout open: the window closes without a question,
    // and the frame goes with its view and their windows.
    void exitsWithTheModelessWindowsOpen() {
        Action(kIdAddRemoveEditGraphs)->trigger();
        Action(kIdCoordinates)->trigger();
        Idle();
        QVERIFY(Bar().isVisible());
        QVERIFY(View().CoordinatesDlg()->isVisible());
        MoveTo(View().rect().center());
        Action(kIdAppExit)->trigger();
        Idle();
        QVERIFY(!m_s->frame.isVisible());
        EndStep({}, "exit");
        m_s.reset();
        Idle();
    }

    void cleanupTestCase() { m_s.reset(); }
};

QTEST_MAIN(WholeProgramSmokeTest)
#include "WholeProgramSmokeTest.moc"
