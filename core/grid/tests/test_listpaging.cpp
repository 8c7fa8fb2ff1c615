/*
 * Tests ListPaging's arithmetic without any window. PlanListPage turns a row total, page size and
 * wanted page into a page count, a clamped page index and the 1-based row range to ask for.
 * PageSizeChoices and the page and count texts are checked as fixed strings, and PlanPageSeek
 * chooses how a page is read.
 */
#include "ListPaging.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PagingCase {
    const char *name;
    qint64 total;
    int pageSize;
    int wanted;
    ListPage expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const PagingCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string caseName(const testing::TestParamInfo<PagingCase> &info)
{
    return info.param.name;
}

// pageCount, index, firstRow, lastRow
const PagingCase kPagingCases[] = {
    {"NoRows", 0, 30, 0, {1, 0, 1, 0}},
    {"NoRowsWantedPageTwo", 0, 30, 1, {1, 0, 1, 0}},
    {"ShortSinglePageAsksForItsRows", 25, 30, 0, {1, 0, 1, 25}},
    {"ExactlyOnePage", 30, 30, 0, {1, 0, 1, 30}},
    {"OneRowOverAPage", 31, 30, 0, {2, 0, 1, 30}},
    {"OneRowOverAPageSecondPage", 31, 30, 1, {2, 1, 31, 60}},
    {"LastPartialPage", 95, 30, 3, {4, 3, 91, 120}},
    {"ThirdPage", 61, 30, 2, {3, 2, 61, 90}},
    {"WantedBeyondThePagesShowsTheFirst", 45, 30, 4, {2, 0, 1, 30}},
    {"WantedAtThePageCountShowsTheFirst", 45, 30, 2, {2, 0, 1, 30}},
    {"NegativeWantedShowsTheFirst", 95, 30, -1, {4, 0, 1, 30}},
    {"AllRows", 95, 0, 0, {1, 0, 1, 95}},
    {"AllRowsNone", 0, 0, 0, {1, 0, 1, 0}},
    {"SeventyFetchesSeventy", 95, 70, 0, {2, 0, 1, 70}},
    {"SeventySecondPage", 95, 70, 1, {2, 1, 71, 140}},
    {"LargeTotal", 1'000'000, 300, 3333, {3334, 3333, 999'901, 1'000'200}},
};

class Paging : public testing::TestWithParam<PagingCase> {};

// Worked from the table: 31 rows at 30 a page make 2 pages, and page 2 asks for rows 31 to 60, the
// page's end rather than the total. A page size of 0 gives one page of every row. A wanted page
// below 0, or at or past the page count, falls back to the first. 1,000,000 rows at 300 make 3334
// pages, and the last asks for rows 3333 × 300 + 1 = 999,901 to 1,000,200.
TEST_P(Paging, PlansThePage)
{
    const PagingCase &c = GetParam();
    const ListPage page = PlanListPage(c.total, c.pageSize, c.wanted);
    EXPECT_EQ(page.pageCount, c.expected.pageCount);
    EXPECT_EQ(page.index, c.expected.index);
    EXPECT_EQ(page.firstRow, c.expected.firstRow);
    EXPECT_EQ(page.lastRow, c.expected.lastRow);
    // Previous is enabled past the first page and next before the last, so a single page enables
    // neither.
    EXPECT_EQ(page.previousEnabled(), c.expected.index > 0);
    EXPECT_EQ(page.nextEnabled(), c.expected.index < c.expected.pageCount - 1);
}

INSTANTIATE_TEST_SUITE_P(ListPaging, Paging, testing::ValuesIn(kPagingCases), caseName);

TEST(ListPaging, PageSizeChoices)
{
    const auto &choices = PageSizeChoices();
    const char *const texts[] = {"30건", "60건", "70건", "100건", "200건", "300건", "전체"};
    // 전체 maps to 0 rows, the page size meaning every row.
    const int rows[] = {30, 60, 70, 100, 200, 300, 0};
    ASSERT_EQ(choices.size(), std::size(texts));
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_STREQ(choices[i].text, texts[i]);
        EXPECT_EQ(choices[i].rows, rows[i]) << texts[i];
    }
}

TEST(ListPaging, Texts)
{
    EXPECT_EQ(PageItemText(2, 4).toStdString(), "   현재 페이지 : 2/4 Page");
    EXPECT_EQ(kInitialPageItem.toStdString(), "   현재 페이지 : 1 /  1 Page");
    EXPECT_EQ(ListCountText(0).toStdString(), " ▷ 검색된 자료는 : 0건");
    EXPECT_EQ(ListCountText(30).toStdString(), " ▷ 검색된 자료는 : 30건");
    // Counts are grouped by thousands.
    EXPECT_EQ(ListCountText(1234567).toStdString(), " ▷ 검색된 자료는 : 1,234,567건");
}

// How each page is read: next and previous from the shown page's keys, any
// other page by number in the first half and from the end in the second, so
// no read counts past more than half the list.
TEST(ListPaging, PagesSeekOrCountFromTheNearerEnd)
{
    const struct {
        const char *name;
        int shown, wanted, pages;
        bool keysKnown;
        PageSeek seek;
    } cases[] = {
        {"first page", 5, 0, 10, true, PageSeek::Offset},
        {"next", 3, 4, 10, true, PageSeek::After},
        {"previous", 7, 6, 10, true, PageSeek::Before},
        {"next onto the last", 8, 9, 10, true, PageSeek::Last},
        {"last", 0, 9, 10, true, PageSeek::Last},
        {"jump in the first half", 0, 4, 10, true, PageSeek::Offset},
        {"jump in the second half", 0, 5, 10, true, PageSeek::Last},
        {"next without keys, first half", 2, 3, 10, false, PageSeek::Offset},
        {"next without keys, second half", 6, 7, 10, false, PageSeek::Last},
        {"a single page", -1, 0, 1, false, PageSeek::Offset},
        {"second of two", 0, 1, 2, true, PageSeek::Last},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Worked from the cases. With keys known, a move of one page reads after or before the
        // shown keys. A jump reads by offset in the first half and from the end in the second, so
        // page 4 of 10 is Offset and page 5 is Last. Any read of the last page is Last. Without
        // keys even a single step follows the half rule, and a lone page is Offset.
        EXPECT_EQ(PlanPageSeek(c.shown, c.wanted, c.pages, c.keysKnown), c.seek);
    }
}

} // namespace
