#pragma once
// Stands in for exec() of the modal dialogs that a controller runs through its m_runModal: each
// run shows the dialog and hands it to the next script, which presses OK or Cancel; the result
// is the button pressed (Cancel when none was). A dialog that opens without a script fails the
// test instead of waiting for a user.

#include <QDialog>
#include <QTest>

#include <deque>
#include <functional>

namespace qelvar::test {

class ModalScript {
public:
    using Step = std::function<void(QDialog&)>;

    // The next dialog to open runs `step`.
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    // What a controller's m_runModal is set to.
    std::function<int(QDialog&)> Runner() {
        return [this](QDialog& dialog) { return Run(dialog); };
    }
    // Every script has had its dialog.
    bool Done() const { return m_steps.empty(); }
    int Runs() const { return m_nRuns; }

private:
    int Run(QDialog& dialog) {
        ++m_nRuns;
        if (m_steps.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("a modal dialog opened without a script: ") +
                                    dialog.windowTitle()),
                         __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        step(dialog); // OK or Cancel inside the script closes it with its result
        const int result = dialog.result();
        dialog.hide();
        return result;
    }

    std::deque<Step> m_steps;
    int m_nRuns = 0;
};

} // namespace qelvar::test
