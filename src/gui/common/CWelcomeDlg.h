#pragma once
// The welcome window shown before the library selection: the logo, an animation of eleven
// frames (one every 100 ms), the instructions and OK, "Read Me Text...", "Help" and "Quit".
// "Read Me Text..." is the cancel button, so Esc and the close box open the read-me text and
// leave the window open; only OK and a confirmed Quit close it.

#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include <array>

class QLabel;

namespace qelvar {

class Messages;

class CWelcomeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFrameCount = 11;
    // The picture numbers of the frames, in the order they are shown.
    static constexpr std::array<int, kFrameCount> kFrameNumbers = {145, 146, 147, 148, 149, 150,
                                                                   151, 153, 154, 155, 156};
    static constexpr int kFramePeriodMs = 100;

    // `messages` asks the Quit confirmation.
    explicit CWelcomeDlg(Messages& messages, QWidget* parent = nullptr);

    bool QuitConfirmed() const { return m_bQuit; }
    // The picture number now shown in the animation control (146 before the first tick).
    int ShownFrame() const { return m_nShownFrame; }
    // The frame counter shared by every welcome window of the run.
    static int FrameCounter() { return s_nFrame; }
    const QTimer& AnimationTimer() const { return m_timer; }

    // Runs the window with the program's own Read Me and Help; true when the user confirmed
    // Quit.
    static bool Run(QWidget* parent, Messages& messages);

signals:
    void readMeRequested();
    void helpRequested();

public slots:
    // One animation step: show frame `counter`, then advance the counter modulo 11.
    void OnTimer();
    void OnQuit();
    // "Read Me Text...", Esc.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static int s_nFrame;

    Messages& m_messages;
    QLabel* m_pPicture;
    std::array<QPixmap, kFrameCount> m_frames;
    QTimer m_timer;
    int m_nShownFrame = 146;
    bool m_bQuit = false;
    bool m_bOpened = false;
};

} // namespace qelvar
