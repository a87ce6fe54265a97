// The Energy Range command with its dialog: the radios on opening, the user-range controls,
// units, the MeV to eV conversion, refused numbers, Cancel and a maximum below the minimum.

#include "GuiFixture.h"
#include "core/util/Messages.h"
#include "gui/app/CVemoApp.h"
#include "gui/common/CVemoDoc.h"
#include "gui/view/CEnergyRangeDlg.h"
#include "gui/view/CVemoView.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace qelvar;
using namespace qelvar::test;
using namespace qelvar::controls;

namespace {

// The control constants serve as object names. The result is null if no radio button in the dialog
// has that name.
QRadioButton* Radio(QWidget* dialog, const char* control) {
    return dialog->findChild<QRadioButton*>(QString::fromLatin1(control));
}
QLineEdit* Edit(QWidget* dialog, const char* control) {
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(control));
}
// Looks for the common button class, so it works for radios and push buttons alike. The name must
// belong to a button of this dialog. click() needs no pointer position.
void Click(QWidget* dialog, const char* control) {
    dialog->findChild<QAbstractButton*>(QString::fromLatin1(control))->click();
}

// The view is built on the document, so doc must stay declared above it. Messages go to a
// recorder, which lets the tests read their texts without a message box to close.
struct ViewFixture {
    CVemoDoc doc;
    CVemoView view{doc};
    RecordingMessages messages;
    ViewFixture() { view.SetMessages(&messages); }
    // The view keeps one dialog between openings, so a choice set on it here still holds when
    // OnEnergyRange() opens it.
    CEnergyRangeDlg* Dialog() { return view.EnergyRangeDlg(); }
};

} // namespace

// OnEnergyRange() does not return until its dialog is closed. Each test therefore hands its clicks
// to WhenModal() first, once for each opening, and those clicks must end by closing the dialog.
class EnergyRangeDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitQelvarResources(); }

    void opensOnAllGroupsWithTheUserRangeHidden() {
        ViewFixture fixture;
        CEnergyRangeDlg* dialog = fixture.Dialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select the Energy Range"));
        dialog->show();
        QVERIFY(Radio(dialog, kRangeAllGroups)->isChecked());
        for (const char* other : {kRangeFast, kRangeResonance, kRangeThermal, kRangeResonanceFast,
                                  kRangeThermalResonance, kRangeUserDefined})
            QVERIFY2(!Radio(dialog, other)->isChecked(), other);
        // Qt takes a single & as the mark of a shortcut key, so the doubled one shows as one & on
        // the screen.
        QCOMPARE(Radio(dialog, kRangeResonanceFast)->text(), QStringLiteral("Resonance && Fast"));
        // isHidden() tells the state of the widget itself, whereas isVisible() would also depend
        // on its parents.
        QVERIFY(dialog->UnitsBox()->isHidden());
        QVERIFY(Edit(dialog, kRangeMax)->isHidden());
        QVERIFY(Edit(dialog, kRangeMin)->isHidden());
        dialog->reject();
    }

    void userDefinedShowsTheBoundsWithKeVOfferedFirst() {
        ViewFixture fixture;
        CEnergyRangeDlg* dialog = fixture.Dialog();
        dialog->m_choice.OfferKeVFirst();
        dialog->show();
        Click(dialog, kRangeUserDefined);
        QVERIFY(!dialog->UnitsBox()->isHidden());
        QVERIFY(!Edit(dialog, kRangeMax)->isHidden());
        QVERIFY(Radio(dialog, kRangeKeV)->isChecked());
        QVERIFY(!Radio(dialog, kRangeAllGroups)->isChecked());
        QCOMPARE(Edit(dialog, kRangeMin)->text(), QStringLiteral("0"));
        Click(dialog, kRangeMeV);
        QVERIFY(Radio(dialog, kRangeMeV)->isChecked());
        QVERIFY(!Radio(dialog, kRangeKeV)->isChecked());
        // The flags must change together with the radios, leaving exactly one unit set.
        QVERIFY(dialog->m_choice.m_bMeV && !dialog->m_choice.m_bKeV && !dialog->m_choice.m_bEV);
        Click(dialog, kRangeThermal); // Thermal hides the user range again
        QVERIFY(dialog->UnitsBox()->isHidden());
        QVERIFY(Radio(dialog, kRangeThermal)->isChecked());
        QVERIFY(!Radio(dialog, kRangeUserDefined)->isChecked());
        dialog->reject();
    }

    void megaElectronVoltsAreStoredAsElectronVolts() {
        ViewFixture fixture;
        fixture.Dialog()->m_choice.OfferKeVFirst();
        WhenModal([](QWidget* dialog) {
            Click(dialog, kRangeUserDefined);
            Click(dialog, kRangeMeV);
            // 0.5 MeV times 1,000,000 is stored as 500000 eV, and 2 MeV as 2000000 eV.
            Edit(dialog, kRangeMin)->setText(QStringLiteral("0.5"));
            Edit(dialog, kRangeMax)->setText(QStringLiteral("2"));
            Click(dialog, kOk);
        });
        fixture.view.OnEnergyRange();
        // 6 is the value stored for the user-defined range, as 2 is for Resonance in the Cancel
        // test.
        QCOMPARE(fixture.view.State().m_nEnergyRange, 6);
        QCOMPARE(fixture.view.State().m_fEnergyMin, 500000.0f);
        QCOMPARE(fixture.view.State().m_fEnergyMax, 2000000.0f);
        QVERIFY(fixture.messages.m_entries.empty());
        // Opened again, the dialog shows the bounds in MeV as they were typed.
        WhenModal([](QWidget* dialog) {
            QVERIFY(Radio(dialog, kRangeUserDefined)->isChecked());
            QVERIFY(Radio(dialog, kRangeMeV)->isChecked());
            QCOMPARE(Edit(dialog, kRangeMin)->text(), QStringLiteral("0.5"));
            QCOMPARE(Edit(dialog, kRangeMax)->text(), QStringLiteral("2"));
            Click(dialog, kCancel);
        });
        fixture.view.OnEnergyRange();
    }

    void textThatIsNoNumberKeepsTheDialogOpen_data() {
        // Qt Test pairs this with the test of the same name and runs that test once for each row,
        // so three times.
        QTest::addColumn<QString>("text");
        QTest::newRow("a word") << QStringLiteral("ten");
        // An empty edit is no number either; it is never taken as 0.
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("  ");
    }

    void textThatIsNoNumberKeepsTheDialogOpen() {
        QFETCH(QString, text);
        ViewFixture fixture;
        // A failed check inside the lambda leaves just the lambda. The counter shows that the
        // clicks ran through the refused OK, and that they ran once.
        int attempts = 0;
        WhenModal([&attempts, text](QWidget* dialog) {
            Click(dialog, kRangeUserDefined);
            Edit(dialog, kRangeMin)->setText(text);
            Click(dialog, kOk);
            ++attempts;
            QVERIFY(dialog->isVisible());
            // Valid numbers and a second OK are needed to close the dialog, or OnEnergyRange()
            // would not return.
            Edit(dialog, kRangeMin)->setText(QStringLiteral("10"));
            Edit(dialog, kRangeMax)->setText(QStringLiteral("20"));
            Click(dialog, kOk);
        });
        fixture.view.OnEnergyRange();
        QCOMPARE(attempts, 1);
        // Exactly one message: the first OK was refused, and the second passed without complaint.
        QCOMPARE(fixture.messages.Texts(), std::vector<std::string>{"Please enter a number."});
        QCOMPARE(fixture.view.State().m_nEnergyRange, 6);
        QCOMPARE(fixture.view.State().m_fEnergyMin, 10.0f); // no unit chosen yet: eV
        QCOMPARE(fixture.view.State().m_fEnergyMax, 20.0f);
    }

    void opensWhereItLastStoodWhateverItsSize() {
        ViewFixture fixture;
        QList<QPoint> places;
        QList<int> heights;
        // Position and height are taken as the dialog opens, before the clicks change either.
        const auto record = [&places, &heights](QWidget* dialog) {
            places << dialog->pos();
            heights << dialog->height();
        };
        WhenModal([&](QWidget* dialog) {
            record(dialog);
            dialog->move(dialog->pos() + QPoint(40, 30)); // the user moves it
            Click(dialog, kRangeUserDefined);             // it grows: the user range shows
            Click(dialog, kCancel);
        });
        fixture.view.OnEnergyRange();
        WhenModal([&](QWidget* dialog) {
            record(dialog);
            Click(dialog, kCancel);
        });
        fixture.view.OnEnergyRange();
        QCOMPARE(places.size(), 2);
        // The move counts although the dialog was left with Cancel.
        QCOMPARE(places[1], places[0] + QPoint(40, 30));
        // The user range is still chosen, so the dialog opens taller the second time. This shows
        // that the place is kept even when the size differs from the first opening.
        QVERIFY(heights[1] > heights[0]);
    }

    void cancelKeepsTheViewsChoiceButTheDialogRemembersTheClick() {
        ViewFixture fixture;
        WhenModal([](QWidget* dialog) {
            Click(dialog, kRangeResonance);
            Click(dialog, kCancel);
        });
        // A known value, so that a choice leaking through Cancel would show up as 2 below.
        fixture.view.State().m_nEnergyRange = 0;
        fixture.view.OnEnergyRange();
        QCOMPARE(fixture.view.State().m_nEnergyRange, 0);
        bool resonanceShown = false;
        WhenModal([&resonanceShown](QWidget* dialog) {
            // Carried out of the lambda and checked after the command, where a failure ends the
            // test itself.
            resonanceShown = Radio(dialog, kRangeResonance)->isChecked();
            Click(dialog, kOk);
        });
        fixture.view.OnEnergyRange();
        QVERIFY(resonanceShown);
        // OK was pressed without a new choice, so the 2 comes from the click remembered since the
        // cancelled opening.
        QCOMPARE(fixture.view.State().m_nEnergyRange, 2);
    }

    void maximumBelowMinimumIsTold() {
        ViewFixture fixture;
        WhenModal([](QWidget* dialog) {
            Click(dialog, kRangeUserDefined);
            // With eV chosen the bounds are the numbers as typed, so 80 against 2 is plainly the
            // wrong way round.
            Click(dialog, kRangeEV);
            Edit(dialog, kRangeMin)->setText(QStringLiteral("80"));
            Edit(dialog, kRangeMax)->setText(QStringLiteral("2"));
            Click(dialog, kOk);
        });
        // One OK is enough to get back here. Unlike text that is no number, bounds in the wrong
        // order do not keep the dialog open.
        fixture.view.OnEnergyRange();
        QCOMPARE(fixture.messages.Texts(),
                 std::vector<std::string>{"Check Energy Maximum and Minimum"});
        QCOMPARE(fixture.messages.m_entries[0].caption, std::string(kAppTitle));
    }
};

QTEST_MAIN(EnergyRangeDlgTest)
#include "EnergyRangeDlgTest.moc"
