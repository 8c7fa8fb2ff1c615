/*
 * Holds the paging arithmetic and texts that every paged list shares: the page-size choices, the
 * page combo's item and row-count texts, the page count and row range of a wanted page, and how a
 * page procedure should seek. PlanListPage builds on PageCount, and the mode PlanPageSeek chooses
 * reaches the procedure through PageSeekArgument. The only state is the static table of choices.
 */
#include "ListPaging.h"

#include "Format.h"

#include <algorithm>
#include <limits>

const std::array<PageSizeChoice, 7> &PageSizeChoices()
{
    static const std::array<PageSizeChoice, 7> choices{{
        {"30건", 30},
        {"60건", 60},
        {"70건", 70},
        {"100건", 100},
        {"200건", 200},
        {"300건", 300},
        {"전체", 0},
    }};
    return choices;
}

QString PageItemText(int page, int pageCount)
{
    return QStringLiteral("   현재 페이지 : %1/%2 Page").arg(page).arg(pageCount);
}

QString ListCountText(qint64 rows)
{
    return QStringLiteral(" ▷ 검색된 자료는 : ") + FormatThousands(rows) + QStringLiteral("건");
}

int PageCount(qint64 total, int pageSize)
{
    if (pageSize <= 0 || total <= 0)
        return 1;
    // Rounds up: a total of 61 at 30 a page gives (61 + 29) / 30 = 3 pages.
    const qint64 pages = (total + pageSize - 1) / pageSize;
    // The count is clamped so that a huge total still fits an int.
    return int(std::min<qint64>(pages, std::numeric_limits<int>::max()));
}

ListPage PlanListPage(qint64 total, int pageSize, int wantedIndex)
{
    ListPage page;
    total = std::max<qint64>(total, 0);
    page.pageCount = PageCount(total, pageSize);
    page.index = (wantedIndex < 0 || wantedIndex >= page.pageCount) ? 0 : wantedIndex;
    // Size 0 at a total of 45 gives one page of rows 1..45. A total of 0 gives rows 1..0. At 30 a
    // page, index 2 of 61 rows asks for rows 61..90, past the total.
    const qint64 size = page.pageCount == 1 ? total : pageSize;
    page.firstRow = page.index * size + 1;
    page.lastRow = (page.index + 1) * size;
    return page;
}

QVariant PageSeekArgument(PageSeek seek)
{
    switch (seek) {
    case PageSeek::After: return QStringLiteral("N");
    case PageSeek::Before: return QStringLiteral("P");
    case PageSeek::Last: return QStringLiteral("L");
    case PageSeek::Offset: break;
    }
    return {};
}

PageSeek PlanPageSeek(int shownIndex, int wantedIndex, int pageCount, bool keysKnown)
{
    if (wantedIndex <= 0 || pageCount <= 1)
        return PageSeek::Offset;
    // The next page is not read with After when it is the last page, which is read with Last
    // instead.
    if (keysKnown && shownIndex >= 0 && wantedIndex == shownIndex + 1 && wantedIndex != pageCount - 1)
        return PageSeek::After;
    if (keysKnown && shownIndex >= 0 && wantedIndex == shownIndex - 1)
        return PageSeek::Before;
    // A page in the list's second half is counted from its end.
    return 2 * wantedIndex >= pageCount ? PageSeek::Last : PageSeek::Offset;
}
