#pragma once

#include "ComboFill.h"

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;


// The detailed-search panels: modeless, owned by the main window, caption
// "상세검색". The owner list loads the panel, puts its own window name in the
// "Tag" property and shows it; 검색 asks the owner named there to search, and
// the owner reads the panel's boxes while the panel is loaded. The boxes are
// read-only: a lookup fills a name (Text) and its code (the box's "Tag").
class SearchPanel : public QDialog {
    Q_OBJECT
public:
    // The boxes (txtSerch) and lookup buttons (BtnSelect, BtnCancel) of the
    // 영업채널 section every panel has; each panel numbers its others after them.
    struct Box {
        enum : int { Group = 0, Office = 1, Branch = 2, Staff = 3 };
    };
    struct Pick {
        enum : int { Channel = 0, Staff = 1 };
    };
    // BtnFunc: 초기화(F2), 닫기(E), 검색(F5).
    struct Func {
        enum : int { Reset = 0, Close = 1, Search = 2 };
    };

    // owners: the list windows this panel serves, in the order they are matched.
    SearchPanel(const QString &name, const QStringList &owners, QWidget *parent = nullptr);

    QString Tag() const;
    // Code held by box i ("" when the box does not exist).
    QString BoxTag(int i) const;
    QString BoxText(int i) const;
    void SetBox(int i, const QString &text, const QString &tag);

    // 검색: BtnSerch_Click of the owner named by Tag, loading that window when
    // it has no instance; a Tag that names none of the owners does nothing.
    void Search();
    // 초기화: every box empty, every fixed list on its first item, the
    // region lists emptied. Panels with more state extend it.
    virtual void Reset();

    std::map<int, QLineEdit *> txtSerch;
    std::map<int, QComboBox *> cbSerchCd;
    std::map<int, QToolButton *> BtnSelect;
    std::map<int, QToolButton *> BtnCancel;
    std::vector<QPushButton *> BtnFunc; // Func

protected:
    // Builders, used by each panel's constructor in screen order.
    QGroupBox *AddSection(const QString &caption);
    // A row: label on the left, then the controls side by side.
    void AddRow(QGroupBox *section, const QString &label, const QList<QWidget *> &controls);
    // A read-only box with lookup/clear buttons (button index `button`).
    QLineEdit *MakeLookupBox(int box, int button);
    QLineEdit *MakeBox(int box);
    // A fixed list of (text, number) items, first item chosen.
    QComboBox *MakeFixedCombo(int index, const QList<QPair<QString, int>> &items);
    // Three address lists filled level by level as each drops down.
    void MakeRegionCombos(int first);
    // " 영업채널" with 영업그룹 (Box::Group), 영업채널 (Box::Office and
    // Box::Branch) and 관리담당 (Box::Staff); lookups Pick::Channel and
    // Pick::Staff (then focus on box nextAfterStaff).
    void BuildChannelSection(int nextAfterStaff);
    // The button bar; call last.
    void FinishLayout();

    // What lookup button i does; the base knows Pick::Channel and Pick::Staff.
    virtual void Lookup(int button);
    // Which boxes clear button i empties.
    virtual QList<int> ClearedBoxes(int button) const;

    void ShowAgentSearch(QWidget *next);
    void ShowAdminSearch(int target, QWidget *next);
    void ShowCarSearch(int target, QWidget *next);

    // The focus target after a choice in cbSerchCd(i); null keeps it.
    std::map<int, QWidget *> m_nextAfterCombo;

    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearBoxes(int button);
    void regionDropDown(int level);

    QStringList m_owners;
    QVBoxLayout *m_layout = nullptr;
    int m_regionFirst = -1;
    int m_staffNext = Box::Staff + 1;
    std::map<int, int> m_boxButton; // box -> its lookup button
};
