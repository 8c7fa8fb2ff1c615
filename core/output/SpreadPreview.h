#pragma once

#include "SpreadPrinter.h"

#include <QPointer>
#include <QScrollArea>

class SpreadGrid;

// The preview control of the print preview: shows the pages that the print
// engine lays out for a grid with the print settings the grid holds.
class SpreadPreview : public QScrollArea {
    Q_OBJECT
public:
    enum ViewKind { WholePage = 0, Percentage = 2, PageWidth = 3, PageHeight = 4, MultiplePages = 5 };

    explicit SpreadPreview(QWidget *parent = nullptr);
    ~SpreadPreview() override;

    // Binds the grid and lays its pages out anew; the current page is kept
    // within the new document.
    void setGrid(SpreadGrid *grid);
    SpreadGrid *grid() const { return m_grid; }
    const SpreadPageLayout &pageLayout() const { return m_layout; }

    int pageCount() const { return int(m_layout.pages.size()); }
    int currentPage() const { return m_current; }
    // Held within 1 and the page count.
    void setCurrentPage(int page);
    // Pages on screen at once: across times down in the several-pages view, else 1.
    int pagesShown() const;

    ViewKind viewKind() const { return m_kind; }
    void setViewKind(ViewKind kind);
    int zoomPercent() const { return m_percent; }
    void setZoomPercent(int percent);
    int pagesAcross() const { return m_across; }
    int pagesDown() const { return m_down; }
    void setPagesAcross(int across);
    void setPagesDown(int down);

    // Screen pixels per engine dot in the current view.
    double scale() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;
    friend class Canvas;
    void updateCanvas();

    Canvas *m_canvas = nullptr;
    QPointer<SpreadGrid> m_grid;
    SpreadPrintSettings m_settings;
    SpreadPageLayout m_layout;
    int m_current = 1;
    ViewKind m_kind = Percentage;
    int m_percent = 100;
    int m_across = 1;
    int m_down = 1;
};
