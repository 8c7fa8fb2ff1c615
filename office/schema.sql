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
-- version 2
-- One row per holiday; the day is the key.
CREATE TABLE Holiday (
    HolidayDt VARCHAR(10) NOT NULL PRIMARY KEY,
    HolidayNm VARCHAR(40) NOT NULL
);
-- The hosted boards; read only.
CREATE TABLE T_BBS_MANAGE (
    BBS_CODE VARCHAR(15) NOT NULL PRIMARY KEY,
    BBS_NAME VARCHAR(60) NOT NULL
);
INSERT INTO T_BBS_MANAGE (BBS_CODE, BBS_NAME) VALUES
    ('B0000000', '시스템 요청사항'),
    ('B0000001', '본사 공지사항'),
    ('B0000002', '채널 공지사항'),
    ('B0000003', '일반 게시판'),
    ('B0000004', '자유 게시판');
CREATE TABLE BBS_CATEGORY (
    SEQ INTEGER NOT NULL PRIMARY KEY,
    BBS_CODE VARCHAR(15) NOT NULL,
    CATE_CODE VARCHAR(10) NOT NULL UNIQUE,
    CATE_NAME VARCHAR(60) NOT NULL
);
CREATE INDEX IX_BBS_CATEGORY_Board ON BBS_CATEGORY (BBS_CODE, CATE_NAME);
