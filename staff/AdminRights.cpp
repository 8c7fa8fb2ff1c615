/*
 * Writes a staff member's rights flags into AdminView, one UPDATE per rights code. The multi-row
 * save wraps those updates in one transaction and commits only after every row has matched an
 * existing record.
 */
#include "AdminRights.h"

#include "Db.h"

int UpdateAdminView(DbSession &session, const QString &adminId, const QString &moduleCd, const QString &flags)
{
    // Each character binds one flag column in order, so the text must hold exactly kRightFlagCount
    // characters; e.g. "1101100" sets IsRead, IsReadSum, IsUpdate and IsDelete and clears the
    // rest.
    if (flags.size() != kRightFlagCount)
        throw DbException(DbErr::Command, QStringLiteral("권한 값은 %1자리여야 합니다 : '%2'")
                                              .arg(kRightFlagCount)
                                              .arg(flags),
                          QStringLiteral("UpdateAdminView"));
    QVariantList binds;
    for (const QChar flag : flags)
        binds << QString(flag);
    binds << adminId << moduleCd;
    return session.exec(QStringLiteral("UPDATE AdminView SET IsRead = ?, IsReadSum = ?, IsInsert = ?, IsUpdate = ?, "
                                       "IsDelete = ?, IsPrint = ?, IsEtcService = ? "
                                       "WHERE AdminID = ? AND ModuleCd = ?"),
                        binds);
}

void SaveAdminRights(DbSession &session, const QString &adminId, const std::vector<RightsRow> &rows)
{
    DbTransaction tx(session);
    // Any update that changes other than exactly one record raises before tx.commit, so none of
    // the rows is committed.
    for (const auto &[moduleCd, flags] : rows)
        if (UpdateAdminView(session, adminId, moduleCd, flags) != 1)
            RaiseError(kRightsRowMissingText);
    tx.commit();
}
