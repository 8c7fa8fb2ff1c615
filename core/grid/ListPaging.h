#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>

// One item of a list's page-size combo: its caption and the rows it fetches
// (0: every row on one page).
struct PageSizeChoice {
    const char *text; // UTF-8
    int rows;
};

// The page-size combo of every paged list, in order; item 0 is the default.
const std::array<PageSizeChoice, 7> &PageSizeChoices();

// The single item of the page combo before the first search.
inline const QString kInitialPageItem = QStringLiteral("   현재 페이지 : 1 /  1 Page");

// Item of the page combo for page (1-based) of pageCount.
QString PageItemText(int page, int pageCount);

// The count in the first panel of a list's status bar: rows on the page.
QString ListCountText(qint64 rows);

// Pages for a total at a page size: rounded up; one for the size 0 (all
// rows) and for a total of 0.
int PageCount(qint64 total, int pageSize);

// The page a search shows and the rows it asks the page procedure for.
struct ListPage {
    int pageCount = 1;
    int index = 0;       // 0-based page shown
    qint64 firstRow = 1; // 1-based, inclusive
    qint64 lastRow = 0;  // inclusive; below firstRow when nothing is asked for

    bool previousEnabled() const { return index > 0; }
    bool nextEnabled() const { return index < pageCount - 1; }
};

// A wanted index outside the pages shows the first page; a single page is
// sized to the total, so that it asks for exactly the rows there are.
ListPage PlanListPage(qint64 total, int pageSize, int wantedIndex);

// How a page is read. Next and previous seek from the key of the page shown;
// the first page and a jump into the list's first half are read by row
// numbers, the last page and a jump into the second half counted from the
// list's end (with the number of rows after the page), so that no page
// counts past more than half the list.
enum class PageSeek { Offset, After, Before, Last };

// The seek mode argument of a page procedure: "N", "P", "L"; Null for Offset.
QVariant PageSeekArgument(PageSeek seek);

// How to read page wantedIndex of pageCount when shownIndex (-1: none) is in
// the grid; keysKnown when the shown page's keys are for the same search
// and page size.
PageSeek PlanPageSeek(int shownIndex, int wantedIndex, int pageCount, bool keysKnown);

// Rows a picker lists at most; its procedure returns one more when there are more.
constexpr int kPickerRowLimit = 500;
