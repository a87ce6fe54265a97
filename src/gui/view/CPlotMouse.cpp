/*
 * Turns the view's mouse events into a zoom drag and a hover text. OnPress() starts the drag with
 * the readout at the pressed point, OnMove() draws the band, and OnRelease() turns the two ends
 * into a low and a high bound for CVemoView::ZoomTo(). The hover text is worked out again on
 * moves, on release and when the view emits stateChanged.
 */
#include "gui/view/CPlotMouse.h"

#include "core/view/HoverText.h"
#include "gui/view/CVemoView.h"

#include <QCursor>
#include <QMouseEvent>
#include <QRubberBand>

namespace qelvar {

namespace {

Point PointOf(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    return {at.x(), at.y()};
}

} // namespace

// The view is the parent of this object and of the band, so it deletes both, and the band's
// geometry is in the view's own coordinates.
CPlotMouse::CPlotMouse(CVemoView& view)
    : QObject(&view), m_view(view), m_pBand(new QRubberBand(QRubberBand::Rectangle, &view)) {
    m_pBand->setObjectName(QStringLiteral("ZoomBand"));
    m_pBand->hide();
    connect(&view, &CVemoView::stateChanged, this, &CPlotMouse::OnPlotChanged);
}

void CPlotMouse::OnPress(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        // Another button while dragging gives up the zoom.
        m_drag.Cancel();
        m_pBand->hide();
        return;
    }
    const Point at = PointOf(event);
    const ReadoutPoint point =
        ComputeReadout(m_view.Graphs(), m_view.State(), m_view.Libraries().Count(), at,
                       m_view.width(), m_view.height());
    m_drag.Press(point, at);
}

void CPlotMouse::OnMove(const QMouseEvent& event, const ReadoutPoint& point) {
    const Point at = PointOf(event);
    if (m_drag.Active()) {
        const PixelBox band = m_drag.Band(at);
        m_pBand->setGeometry(QRect(QPoint(band.left, band.top), QPoint(band.right, band.bottom)));
        // A band appears once the drag is one that would zoom.
        m_pBand->setVisible(band.right - band.left >= kZoomDragPixels);
    }
    ShowHover(at, point);
}

void CPlotMouse::OnRelease(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !m_drag.Active())
        return;
    // The band goes away before it is known whether the drag zooms, so a drag that is too short
    // leaves nothing behind.
    m_pBand->hide();
    Point from;
    Point to;
    const Point at = PointOf(event);
    if (m_drag.Release(at, from, to)) {
        float fLow = 0;
        float fHigh = 0;
        // Without a span for the two ends the plot stays as it is.
        if (ZoomSpanAt(m_view.Graphs(), m_view.State(), m_view.Libraries().Count(), from, to,
                       m_view.width(), m_view.height(), fLow, fHigh))
            m_view.ZoomTo(fLow, fHigh);
    }
    ShowHover(at);
}

void CPlotMouse::OnLeave() {
    if (m_strHover.isEmpty())
        return;
    m_strHover.clear();
    emit HoverTextChanged(m_strHover);
}

void CPlotMouse::OnPlotChanged() {
    // With the pointer elsewhere there is no position to describe, so the text is left alone.
    if (!m_view.underMouse())
        return;
    const QPoint at = m_view.mapFromGlobal(QCursor::pos());
    ShowHover({at.x(), at.y()});
}

void CPlotMouse::ShowHover(Point at) {
    ShowHover(at, ComputeReadout(m_view.Graphs(), m_view.State(), m_view.Libraries().Count(), at,
                                 m_view.width(), m_view.height()));
}

void CPlotMouse::ShowHover(Point at, const ReadoutPoint& point) {
    const QString text =
        QString::fromStdString(HoverTextAt(m_view.Graphs(), m_view.State(), point, at));
    // An unchanged text is not sent again, so moving within one spot's text causes no signals.
    if (text == m_strHover)
        return;
    m_strHover = text;
    emit HoverTextChanged(m_strHover);
}

} // namespace qelvar
