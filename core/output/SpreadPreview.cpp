/*
 * Shows a grid's printed pages on screen inside a scroll area. setGrid reads the print settings
 * stored on the grid and asks LayoutSpreadPages for the pages, and each setter keeps its value in
 * range and then calls updateCanvas, which sizes the inner Canvas and schedules a repaint. The
 * Canvas centres either the current page or an across-by-down block of pages that starts at it. It
 * scales engine dots by scale() and hands each page to PaintSpreadPage, so the preview draws with
 * the same code as the printer.
 */
#include "SpreadPreview.h"

#include "AppState.h"

#include "SpreadGrid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {
// The same gap also enters scale(), so a fitted view leaves this much grey around the pages.
constexpr int kGap = 16; // pixels around and between pages
}

class SpreadPreview::Canvas : public QWidget {
public:
    explicit Canvas(SpreadPreview *preview)
        : QWidget(preview)
        , m_preview(preview)
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const SpreadPreview &v = *m_preview;
        if (!v.m_grid || v.m_layout.pages.empty())
            return;
        const double s = v.scale();
        const QSizeF page = v.m_layout.paper * s;
        // Only the several-pages view shows more than one page; every other view paints the
        // current page alone.
        const int across = v.m_kind == MultiplePages ? v.m_across : 1;
        const int down = v.m_kind == MultiplePages ? v.m_down : 1;
        const double blockW = across * page.width() + (across - 1) * kGap;
        const double blockH = down * page.height() + (down - 1) * kGap;
        // When the pages are wider or taller than the canvas, they start at kGap rather than at a
        // negative offset, so scrolling can reach their left and top edges.
        const double left = std::max<double>(kGap, (width() - blockW) / 2);
        const double top = std::max<double>(kGap, (height() - blockH) / 2);

        // Rows not read yet come from the database while painting.
        const NoEventPump noPump;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < across * down; ++i) {
            // Pages are numbered from 1, so page m_current sits at index m_current - 1. For
            // example, current page 3 in a 2 by 2 view paints indexes 2 to 5 and stops early after
            // the last page.
            const int index = v.m_current - 1 + i;
            if (index >= v.pageCount())
                break;
            const QRectF rect(left + (i % across) * (page.width() + kGap),
                              top + (i / across) * (page.height() + kGap), page.width(), page.height());
            // The shadow is filled before the white page and offset 3 pixels, so only its right
            // and bottom strips stay visible.
            p.fillRect(rect.translated(3, 3), QColor(64, 64, 64));
            p.fillRect(rect, Qt::white);
            p.save();
            p.setClipRect(rect);
            p.translate(rect.topLeft());
            // After the move to the page corner and the scale, PaintSpreadPage draws in engine
            // dots as if on paper, and the clip keeps anything that overflows inside this page.
            p.scale(s, s);
            PaintSpreadPage(p, *v.m_grid, v.m_settings, v.m_layout, index);
            p.restore();
        }
    }

private:
    SpreadPreview *m_preview;
};

SpreadPreview::SpreadPreview(QWidget *parent)
    : QScrollArea(parent)
{
    m_canvas = new Canvas(this);
    setWidget(m_canvas);
    // The canvas is not resized with the viewport; updateCanvas sets its size itself and makes it
    // larger when zoomed, so scroll bars appear.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    updateCanvas();
}

SpreadPreview::~SpreadPreview() = default;

void SpreadPreview::setGrid(SpreadGrid *grid)
{
    m_grid = grid;
    m_settings = SpreadPrintSettingsOf(grid);
    m_layout = grid ? LayoutSpreadPages(*grid, m_settings) : SpreadPageLayout{};
    // A new layout keeps the current page when it still exists. With no pages the range is 1..1,
    // so the page becomes 1.
    m_current = std::clamp(m_current, 1, std::max(1, pageCount()));
    updateCanvas();
}

void SpreadPreview::setCurrentPage(int page)
{
    m_current = std::clamp(page, 1, std::max(1, pageCount()));
    updateCanvas();
}

int SpreadPreview::pagesShown() const
{
    return m_kind == MultiplePages ? m_across * m_down : 1;
}

void SpreadPreview::setViewKind(ViewKind kind)
{
    m_kind = kind;
    updateCanvas();
}

void SpreadPreview::setZoomPercent(int percent)
{
    m_percent = std::clamp(percent, 1, 1000);
    updateCanvas();
}

void SpreadPreview::setPagesAcross(int across)
{
    m_across = std::max(1, across);
    updateCanvas();
}

void SpreadPreview::setPagesDown(int down)
{
    m_down = std::max(1, down);
    updateCanvas();
}

double SpreadPreview::scale() const
{
    // A fixed fallback paper size keeps the fit ratios finite before any grid is bound.
    const QSizeF paper = m_layout.paper.isEmpty() ? QSizeF(794, 1123) : m_layout.paper;
    const QSize view = viewport()->size();
    const double fitW = double(view.width() - 2 * kGap) / paper.width();
    const double fitH = double(view.height() - 2 * kGap) / paper.height();
    double s = 1.0;
    switch (m_kind) {
    case WholePage: s = std::min(fitW, fitH); break;
    // Engine dots are converted to screen pixels through the screen's logical DPI, then multiplied
    // by the percentage.
    case Percentage: s = logicalDpiX() / kSpreadDotsPerInch * m_percent / 100.0; break;
    case PageWidth: s = fitW; break;
    case PageHeight: s = fitH; break;
    case MultiplePages:
        // Fits across pages plus across + 1 gaps into the width, and likewise down pages into the
        // height, then takes the smaller ratio. For example, a 1000-pixel view, 2 across and paper
        // 794 dots wide gives (1000 - 48) / 1588, about 0.6.
        s = std::min(double(view.width() - (m_across + 1) * kGap) / (m_across * paper.width()),
                     double(view.height() - (m_down + 1) * kGap) / (m_down * paper.height()));
        break;
    }
    // The floor keeps a tiny or collapsed viewport from producing a zero or negative scale.
    return std::max(s, 0.01);
}

void SpreadPreview::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The fitted views depend on the viewport's size, so the canvas is recomputed on every resize.
    updateCanvas();
}

void SpreadPreview::updateCanvas()
{
    const QSize view = viewport()->size();
    QSize size = view;
    // Only these two views can be larger than the viewport; the other views fit inside it, so
    // their canvas equals the viewport.
    if (m_kind == Percentage || m_kind == PageWidth) {
        const QSizeF page = (m_layout.paper.isEmpty() ? QSizeF(794, 1123) : m_layout.paper) * scale();
        size = size.expandedTo(QSize(int(page.width()) + 2 * kGap, int(page.height()) + 2 * kGap));
        // The page-width view scrolls down only.
        if (m_kind == PageWidth)
            size.setWidth(view.width());
    }
    m_canvas->resize(size);
    m_canvas->update();
}
