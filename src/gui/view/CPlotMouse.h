#pragma once
// The view's mouse over the plot beyond the coordinates readout: zoom by dragging across the
// axes (with a rubber band while the button is down) and the hover text for the status bar.
// The rules are the core's ZoomDrag and ComputeHoverText; this class only turns events into
// calls and results into the band and a signal.

#include "core/view/ZoomDrag.h"

#include <QObject>
#include <QString>

class QMouseEvent;
class QRubberBand;

namespace qelvar {

class CVemoView;

class CPlotMouse : public QObject {
    Q_OBJECT
public:
    explicit CPlotMouse(CVemoView& view);

    void OnPress(const QMouseEvent& event);
    // `point` is the readout of the event's position, which the view computed for this move.
    void OnMove(const QMouseEvent& event, const ReadoutPoint& point);
    void OnRelease(const QMouseEvent& event);
    // The pointer left the view: the hover text ends.
    void OnLeave();
    // The plot changed under a pointer that did not move (Zoom Out by key, a mode switched):
    // the hover text follows the new plot.
    void OnPlotChanged();

    const QString& HoverText() const { return m_strHover; }
    QRubberBand* RubberBand() const { return m_pBand; }

signals:
    // The status bar's message: empty when the pointer is not over the plot.
    void HoverTextChanged(const QString& text);

private:
    void ShowHover(Point at);
    void ShowHover(Point at, const ReadoutPoint& point);

    CVemoView& m_view;
    QRubberBand* m_pBand;
    ZoomDrag m_drag;
    QString m_strHover;
};

} // namespace qelvar
