-- version 1
-- AdminID is the registering user ('' for the built-in master login);
-- UptAdminID and UpdateDt stay Null until the first update.
CREATE TABLE DaysMonth (
    MonthID VARCHAR(13) NOT NULL PRIMARY KEY,
    MonthDt VARCHAR(10) NOT NULL,
    MonthTime VARCHAR(5) NOT NULL,
    MLoop VARCHAR(1) NOT NULL,
    EMonthDt VARCHAR(10),
    MstMonthID VARCHAR(13),
    SubJect VARCHAR(50) NOT NULL,
    MContent VARCHAR(255),
    MResult VARCHAR(255),
    MonthType VARCHAR(1) NOT NULL,
    KnewType VARCHAR(1) NOT NULL,
    AdminID VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL,
    UptAdminID VARCHAR(10),
    UpdateDt VARCHAR(19)
);
-- Month and day lists, the login reminder, and changes to a whole series.
CREATE INDEX IX_DaysMonth_MonthDt ON DaysMonth (MonthDt, MonthTime);
CREATE INDEX IX_DaysMonth_KnewType ON DaysMonth (KnewType, MonthDt);
CREATE INDEX IX_DaysMonth_MstMonthID ON DaysMonth (MstMonthID);
