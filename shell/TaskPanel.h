#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

// A vertical list of collapsible groups. Each group has a header button
// (bold caption, icon, tool tip) that opens and closes it, and a body that
// hosts one widget. Which groups may be open together is the owner's choice:
// it hears groupExpanding before every change and may close other groups.
class TaskPanel : public QWidget {
    Q_OBJECT
public:
    explicit TaskPanel(QWidget *parent = nullptr);
    ~TaskPanel() override;

    // Appends a closed group; returns its index (from 0).
    int addGroup(const QString &caption, const QString &toolTip, const QIcon &icon);
    // Hosts widget in the group's body, which is height pixels tall.
    void setGroupItem(int group, int itemId, const QString &itemCaption, QWidget *widget, int height);
    // Removes every group with its widget.
    void clear();

    int groupCount() const;
    QString groupCaption(int group) const;
    QString groupToolTip(int group) const;
    QIcon groupIcon(int group) const;
    int itemId(int group) const;
    QString itemCaption(int group) const;
    QWidget *itemWidget(int group) const;
    QAbstractButton *groupHeader(int group) const;

    bool isExpanded(int group) const;
    // Opens or closes a group; groupExpanding is emitted first, while the old
    // state still holds. Setting the current state does nothing.
    void setExpanded(int group, bool expanded);

signals:
    void groupExpanding(int group, bool expanding);

private:
    struct Group;
    Group *group(int index) const;

    std::vector<std::unique_ptr<Group>> m_groups;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_list = nullptr;
};
