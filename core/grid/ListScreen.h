#pragma once

#include "ListPaging.h"
#include "WindowRegistry.h" // ListWindow

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

class QComboBox;
class EditDialog;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QToolButton;
class Recordset;
class SpreadGrid;

// Indexes of the button bar that every list shares.
namespace ListButton {
constexpr int New = 0;
constexpr int Edit = 1;
constexpr int Delete = 2;
constexpr int Excel = 3;
constexpr int Print = 4;
constexpr int Close = 5;
constexpr int Count = 16; // room for the per-list indexes above 5
} // namespace ListButton

// The bold white-on-blue caption at the top of a list window.
QLabel *MakeListTitle(const QString &caption);
// The bold caption on light blue over a section of a dialog.
QLabel *MakeBanner(const QString &caption, QWidget *parent);
// A bar button: never the default button, focused by Tab only (a click leaves
// the focus where it was).
QPushButton *MakeListButton(const QString &caption);

// A fresh instance of the edit dialog registered as name, so that a new
// record starts from the dialog's design values; nullptr when none loads.
EditDialog *LoadFreshEditor(const QString &name);
// A fresh editor name for a new record, run modally (it unloads itself).
void OpenNewRecord(const QString &name);
// A fresh editor name on the record key, titled title unless that is empty:
// load reads the record and shows the dialog; a dialog it leaves loaded (one
// whose record could not be read) is unloaded.
void OpenRecord(const QString &name, const QString &title, const QString &key,
                const std::function<void(EditDialog *, const QString &)> &load);

// "등록(F2)" … "닫기(E)" at indexes 0 to 5.
std::map<int, QString> StandardListButtons();

struct ListComboItem {
    QString text;
    QVariant data = {}; // none: an item without data
};

// A status tab: its caption and the code its tag carries.
struct ListTab {
    QString caption;
    QVariant tag;
};

// A caption panel of the summary bar. Each run of two or more blanks in the
// caption holds one counter label (lblCnt, numbered across the panels),
// filled from the counting result's column of the same position in `columns`
// (a column without a blank run is not shown).
struct ListSumPanel {
    QString caption;
    QStringList columns;
};

// Replaces the items of combo and selects item current.
void SetComboItems(QComboBox *combo, const std::vector<ListComboItem> &items, int current);

// A filter combo of the search bar: item 0 (meaning "any") and the basic
// codes in use of basicType, filled at the first activation. Without a type
// the list fills the combo itself (LoadControls, FillCodeCombos).
struct ListCodeCombo {
    QString firstText;
    QString basicType;
};

// The delete button's texts and its refresh.
struct ListDeleteTexts {
    QString title;           // title of the no-selection and question boxes
    QString noSelectionText; // critical box when the key cell is empty
    int nameCol = 1;         // cell named in the question
    QString questionEnding;  // after "삭제확인 : " and the name
    QString doneTitle = QStringLiteral("삭제완료");
    QString doneText;
    bool refreshAfterAnyAnswer = false; // else only after a successful delete
};

// What a list sets; the parts it leaves empty are not shown.
struct ListScreenParams {
    QString name;       // window name: the registry's, and pFrm of the dialogs it opens
    QString title;      // title panel and window caption
    QString screenCode; // every rights check of the window

    QString countProcedure; // counters and the total (column totalColumn)
    QString pageProcedure;  // the counting procedure's arguments, then first and last row
    QString totalColumn = QStringLiteral("TCnt");
    QString deleteProcedure; // called with the key; empty: the list's DeleteRecord

    std::vector<ListTab> tabs;
    QStringList searchFields; // CbSerch items; none: no field combo and text
    int searchFieldDefault = 0;
    std::vector<ListCodeCombo> codeCombos; // CbCombo(i)
    std::vector<ListComboItem> dateFields; // CbDays items after " - 일시검색 -"; none: no dates
    QVariant noDateData = 0;               // data of " - 일시검색 -"
    int dateFieldDefault = 0;
    QDate dateFrom; // invalid: the first day of this month
    QDate dateTo;   // invalid: today
    QString searchPanel; // window name of the detailed-search panel; empty: no 조건검색

    std::vector<ListSumPanel> sumPanels;
    std::map<int, QString> buttons = StandardListButtons(); // index -> caption
    bool pageBar = true;       // page size and page combos; without them every row is fetched
    // Keyset paging, optional: the page's columns that order it uniquely (the
    // sort key, then the row key). See ListScreen.
    QStringList seekColumns;
    // "전체" fetches this many rows, then more as the user scrolls; 0 fetches all at once.
    int streamChunk = 500;
    bool allKeys = true;       // false: F2 and F4 do nothing
    bool searchOnFirstActivation = true;
    bool updateRightBeforeEdit = false; // else the edit dialog tests it at save
    // Title of the edit button's no-selection box, and the caption of the
    // editor where a list passes it to OpenRecord.
    QString editTitle;
    int keyCol = 1;                     // the record's key in the grid
    ListDeleteTexts deleteTexts;
    int doubleClickButton = ListButton::Edit; // -1: a double-click does nothing
    int printOrientation = 0;                 // 0 portrait, else landscape at page width
    bool userLine = false; // SBarPanel2: the signed-in user and level, written with every fill
};

// One column of a list's grid layout.
struct ListColumn {
    QString heading;
    double width = 10; // grid character units
    bool centred = false;
    bool number = false; // thousands separators, no decimals
    long backColor = 0;  // colour number of the whole column; 0 none
};

struct ListSpreadLayout {
    int frozenCols = 0;
    double headerHeight = 16;
    double rowHeight = 17;
    std::vector<ListColumn> columns; // from column 1
    int maxCols = 0;                 // 0: as many as columns
    std::vector<int> hiddenCols;
};

// The list window that every list of the program derives from: title, button
// bar, summary bar, search bar, status tabs, the grid of one page, the page
// bar and the status-bar count; F2 to F7 and Esc; the busy guard; and the
// search that counts, then fetches one page. A derived list gives its
// parameters, its grid layout and its procedures' arguments, and opens its
// own dialogs from the hooks.
//
// Loading runs once, the first time the window is shown, activated or
// searched (so every hook sees the derived class complete).
//
// The count runs once per search: the search button, a tab, a combo and the
// refresh after a save run it; a page move or a new page size reuses it as
// long as QueryArguments() gives the same arguments.
//
// Keyset paging: a list opts in by naming seekColumns. Its page procedure is
// then called, after the first and last row, with a seek mode and the values
// of seekColumns: "N" and the last row's key (the rows after it: next page),
// "P" and the first row's key (the rows before it: previous page), "L" and the
// number of rows after the last one asked for (a page counted from the end;
// 0 for the last page). Without a mode it reads by row numbers, as for the
// first page and a jump. Each mode returns the rows in list order, numbered
// from the first row asked for (PageRead.h reads them).
//
// "전체" with more than streamChunk rows shows the first chunk through
// FillSpread and then appends further chunks as the user scrolls (read with
// the page procedure, keyset where the list opts in); the Excel button writes
// every row, reading the rest from the procedure. Cell colours a list adds
// in FillSpread cover the first chunk; column colours (LaySpread) cover all.
class ListRowSource;
class PageItems;

class ListScreen : public QWidget, public ListWindow {
    Q_OBJECT
    friend class ListRowSource;
public:
    // DtpDt: the search bar's date range.
    struct DateBox {
        enum : int { From = 0, To = 1 };
    };
    // cmdMovePage: the page bar's arrows.
    struct PageMove {
        enum : int { Previous = 0, Next = 1 };
    };

    explicit ListScreen(ListScreenParams params, QWidget *parent = nullptr);
    ~ListScreen() override;

    const ListScreenParams &params() const { return m_params; }

    // The search with the current page (refresh entry of dialogs and panels).
    void BtnSerch_Click() override;
    // Button i, as a click or its key; ignored while BusyFlag is set.
    virtual void BtnFunc_Click(int index);
    void Form_Load();
    void Form_Activate();

    // Code of the selected status tab; invalid without tabs.
    QVariant TabTag() const;
    // Rows per page of the chosen page size; 0 for every row.
    int PageSize() const;
    // "yyyy-mm-dd" of DtpDt(i), i a DateBox.
    QString DateText(int i) const;
    // The text of the status bar's first panel.
    QString StatusText() const;

    int ActivateCount = 0;
    int EditRow = 0; // grid row last opened with the edit button

    QFrame *PLTopBar = nullptr;
    QLabel *Panel1 = nullptr;
    QFrame *PLButtonBar = nullptr;
    std::array<QPushButton *, ListButton::Count> BtnFunc{};
    QFrame *PLHelpBar = nullptr;
    std::vector<QFrame *> PanelSumLabel; // the caption as its accessible name
    std::vector<QLabel *> lblCnt;
    QFrame *PLSerchBar = nullptr;
    QComboBox *CbSerch = nullptr;
    QLineEdit *txtSerch = nullptr;
    QFrame *PlMoveSerchBar = nullptr;
    QPushButton *BtnSerchSub = nullptr;
    std::vector<QComboBox *> CbCombo;
    QComboBox *CbDays = nullptr;
    std::array<QFrame *, 2> Panel2{};
    std::array<QDateEdit *, 2> DtpDt{};
    QPushButton *BtnSerch = nullptr;
    QTabBar *TabControl = nullptr;
    SpreadGrid *fpSpread = nullptr;
    QFrame *PanelPageBar = nullptr;
    QComboBox *cbViewCount = nullptr;
    std::array<QToolButton *, 2> cmdMovePage{};
    QComboBox *cbPage = nullptr;
    QStatusBar *SBar = nullptr;
    QLabel *SBarPanel1 = nullptr;
    QLabel *SBarPanel2 = nullptr; // with ListScreenParams::userLine only
    QLabel *DataLoading = nullptr;

protected:
    // Grid layout, run at load and before every search: usually LaySpread,
    // then the list's column view.
    virtual void SetSpreadTitle() = 0;
    // The procedures' positional arguments, read from the search controls.
    virtual QVariantList QueryArguments() { return {}; }
    // Run on the open connection into DbRecordset; false after a failure
    // (reported) or when the list counts nothing. By default they call the
    // procedures of the parameters. A list without a page bar, or one that
    // counts nothing, is asked for rows 1 to the total (0 when nothing was
    // counted): a plain query of every row ignores them.
    virtual bool OpenCount(const QVariantList &args);
    virtual bool OpenPage(const QVariantList &args, qint64 firstRow, qint64 lastRow);
    // Puts a page's rows into the grid and writes the user line; a list adds
    // its cell colours after calling this.
    virtual void FillSpread(const Recordset &page);

    // List-specific loading (fixed combo items, other dates).
    virtual void LoadControls() {}
    // First activation, on the open connection, after the basic-code combos.
    virtual void FillCodeCombos() {}
    // The dialogs the buttons open, after the rights checks.
    virtual void OpenNewDialog() {}
    virtual void OpenEditDialog(const QString &key) { Q_UNUSED(key) }
    // Deletes on the open connection; true when it succeeded.
    virtual bool DeleteRecord(const QString &key);
    // Buttons above 5 (SMS, e-mail, sort, column view, rights).
    virtual void OtherButton_Click(int index) { Q_UNUSED(index) }
    // A status tab was chosen.
    virtual void TabControl_Click();
    virtual void BtnSerchSub_Click();

    // InitSpreadStyle and the layout; remembers the column colours for FillSpread.
    void LaySpread(const ListSpreadLayout &layout);
    // The search: counts, rebuilds the page combo, fetches page pageIndex.
    // The caller has opened the connection.
    void ShowList(int pageIndex);
    void SetActiveRow(int row);
    // Trimmed key cell of the active row; "" without one.
    QString ActiveKey() const;
    // One argument per CbSerch item: the trimmed search text at the chosen
    // item, Null elsewhere and for a blank text.
    QVariantList SearchTextArguments() const;
    // DtpDt(0) and DtpDt(1) as "yyyymmdd" when CbDays holds dateData, else two Nulls.
    QVariantList DateRangeArguments(const QVariant &dateData) const;
    // Hides and unloads the window (button 5).
    void UnloadWindow();
    // False when the user holds the read right of the screen; else the rights
    // box has shown and the window closes.
    bool refusedRead();
    int rowAfterSearch() const;
    // The loading picture, centred, or hidden.
    void showLoading(bool on);

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    // The sections of the window, top to bottom.
    void buildTopBar();
    void buildButtonBar();
    void buildHelpBar();
    void buildSearchBar();
    QFrame *buildGridFrame();
    void buildStatusBar();
    void connectControls();
    void ensureLoaded();
    void installKeyFilter();
    bool handleKey(int key);
    void layoutSpread();
    void cbViewCount_Click();
    void cbPage_Click();
    void showPage(int pageIndex);
    void showList(int pageIndex, bool recount);
    void jumpToTypedPage();
    void rememberKeys(const Recordset &page, const QVariantList &args, int pageSize, int pageIndex);
    QVariantList rowKey(const Recordset &page, int row) const;
    // Rows first..last read for a stream, on a connection of their own unless one is open.
    Recordset readRows(const QVariantList &args, qint64 first, qint64 last, PageSeek seek, const QVariantList &key);
    // The same rows handed to row one at a time as the page procedure reads
    // them; false (nothing read) when it does not stream them.
    bool streamRows(const QVariantList &args, qint64 first, qint64 last, PageSeek seek, const QVariantList &key,
                    const std::function<bool(std::span<const std::string_view>)> &row);
    // Runs read with the connection open and the seek given; the page's own
    // seek is kept.
    void readWithSeek(PageSeek seek, const QVariantList &key, const std::function<void()> &read);
    QVariantList pageArguments(const QVariantList &args, qint64 firstRow, qint64 lastRow) const;
    void EditSelected();
    void DeleteSelected();

    ListScreenParams m_params;
    std::vector<std::pair<int, long>> m_columnBack; // column, colour number
    std::vector<QString> m_counterColumns;          // of each lblCnt
    int m_shownPage = -1; // page index of the rows in the grid; -1 after a layout
    // The count of the arguments last counted.
    bool m_counted = false;
    QVariantList m_countedArgs;
    qint64 m_total = 0;
    // Keys of the first and last rows of page m_keyPage, read with m_keyArgs
    // at m_keyPageSize rows a page.
    QVariantList m_firstKey;
    QVariantList m_lastKey;
    QVariantList m_keyArgs;
    int m_keyPage = -1;
    int m_keyPageSize = -1;
    // How the default OpenPage reads the page it is asked for.
    PageSeek m_seek = PageSeek::Offset;
    QVariantList m_seekKey;
    PageItems *m_pageItems = nullptr;
    bool m_loaded = false;
    bool m_loading = false;
};
