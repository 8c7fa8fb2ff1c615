#pragma once

#include "CalendarPanel.h" // PlMonthView
#include "StatisticsLogic.h"
#include "StatisticsWindow.h"
#include "WindowRegistry.h" // ListWindow

#include <QString>
#include <QFrame>
#include <QWidget>

#include <array>
#include <vector>

class QCalendarWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;
class Recordset;
class SpreadGrid;

// The statistics windows' common frame: title, 엑셀/인쇄/닫기, the count
// panels, the period bar stepped by month or year, the from/to boxes with
// their month calendar, 검색 and 조건검색, the tabs and the grid. Each window
// lays its grid and runs its query; the frame lays period rows, fills rows by
// key and writes the sum row (sums computed here, any number of columns).
class StatisticsScreen : public QWidget, public ListWindow, public StatisticsWindow {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // BtnFunc: 엑셀(F6), 인쇄(F7), 닫기(E); 0 to 2 are not used.
    struct Func {
        enum : int { Excel = 3, Print = 4, Close = 5 };
    };
    // BtnMoveMonth: a month (or, for a window stepping years, a year) and a year.
    struct Step {
        enum : int { PrevMonth = 0, NextMonth = 1, PrevYear = 2, NextYear = 3 };
    };
    // txtMonth and BtnDt: the period's first and last day (or year).
    struct Period {
        enum : int { From = 0, To = 1 };
    };
    // fpSpread: the period's label (the sum row's too) leads every grid.
    struct Col {
        enum : int { Period = 1 };
    };

    explicit StatisticsScreen(QWidget *parent = nullptr);

    void BTYPE(const QString &aType) override;
    int kind() const { return m_kind; }
    void BtnSerch_Click() override;

    // Controls, by their design names.
    QLabel *Panel1 = nullptr;
    std::array<QPushButton *, 6> BtnFunc{}; // Func
    std::array<QToolButton *, 4> BtnMoveMonth{};
    QLabel *PlMonth = nullptr; // its "Tag" property holds "YYYY-MM"
    QFrame *Picture1 = nullptr;
    std::array<QLineEdit *, 2> txtMonth{};
    std::array<QToolButton *, 2> BtnDt{};
    QPushButton *BtnSerch = nullptr;
    QPushButton *BtnSerchSub = nullptr;
    QTabBar *TabControl = nullptr;
    SpreadGrid *fpSpread = nullptr;
    QFrame *DataLoading = nullptr;
    QProgressBar *PB = nullptr;
    CalendarPanel *PlMonthView = nullptr;
    QCalendarWidget *MonthView = nullptr; // the panel's
    std::array<QPushButton *, 2> btnMonthView{};
    std::vector<QLabel *> lblCnt;
    QWidget *PLHelpBar = nullptr;

    QString ScreenCode;
    QString PeriodMonth;

    // The period bar: a step of months (kind 0 of the month windows) or years.
    void BtnMoveMonth_Click(int index);
    void BtnDt_Click(int index);
    // A date chosen in the calendar for the box it was opened for.
    void MonthView_DateClick(const QDate &date);

    // The sum panels' count labels (for tests and the windows).
    QString countLabel(int i) const;
    bool countLabelsShown() const;

protected:
    // Sets the period, captions and ScreenCode of the kind (load step).
    virtual void LoadKind() = 0;
    // Lays columns, headers and rows before the query.
    virtual void LayoutGrid() = 0;
    // Runs the statement on the open connection and fills the grid.
    virtual void RunQuery() = 0;
    // Whether the period steps by months; otherwise by years.
    virtual bool StepsByMonth() const { return m_kind == 0; }
    // Whether the calendar writes only the year.
    virtual bool CalendarWritesYear() const { return false; }
    // Whether the from/to boxes hold the period (checked before a search).
    virtual bool UsesTypedPeriod() const { return !Picture1->isHidden(); }
    virtual bool TypedPeriodInYears() const { return false; }
    virtual bool SearchOnFirstActivation() const { return true; }
    // Whether a search tests the read right first.
    virtual bool TestsReadRight() const { return true; }
    // Whether the count labels depend on the summary right.
    virtual bool HasCountLabels() const { return true; }
    virtual QString PanelName() const { return QStringLiteral("dlgContract_Etc_Serch"); }

    // Builders for the windows.
    // A sum panel: each run of two or more blanks in the caption holds one
    // count label, drawn in colour.
    void AddSumPanel(const QString &caption, const QColor &colour);
    void SetPeriodBar(const QDate &date);
    // Tabs: replaces every tab.
    void SetTabs(const QStringList &captions);

    // Query frame.
    void BeginQuery(int records);
    void StepQuery();
    void EndQuery();
    // The three channel arguments: the user's own ids, else the panel's.
    QVariantList ChannelArguments() const;
    bool PanelLoaded() const;
    QString PanelTag(int box) const;

    // Lays period rows from row 1 with labels (column 1, coloured) and keys
    // (keyCol, 0 for none), then the sum row; returns the number of period rows.
    int LayPeriodRows(const std::vector<PeriodRow> &rows, int keyCol);
    // Writes fields into columns firstCol.. of every row whose key column
    // equals the record's keyField (trimmed). Advances the progress bar.
    void FillByKey(const Recordset &rows, const QString &keyField, int keyCol, const QStringList &fields,
                   int firstCol);
    // The sum row (the last row): the column sums of the period rows; only
    // cols are written.
    void WriteSumRow(const QList<int> &cols);
    // The sum row from the sums at hand, by column number.
    void WriteSumRow(const QList<int> &cols, const std::vector<qint64> &sums);
    // lblCnt(i) from the sum row's column cols[i]; shown with the summary right.
    void ShowCountLabels(const QList<int> &cols);
    void PaintSumRow();

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

    QHBoxLayout *m_sumLayout = nullptr;

private:
    void buildLayout();
    void ensureLoaded();
    void Form_Activate();
    void BtnFunc_Click(int index);
    void BtnSerchSub_Click();
    bool periodRefused();
    bool handleKey(int key);

    int m_kind = 0;
    bool m_loaded = false;
    bool m_activatedOnce = false;
    bool m_querying = false;
    qint64 m_steps = 0; // records stepped; the bar shows them by thousandths
};

// The sum row's caption and colour.
inline const QString kSumRowLabel = QStringLiteral(" -  합계  -");
