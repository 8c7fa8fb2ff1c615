-- version 1
-- Indexes of the wash lists. A status tab pages by date and key (List); the
-- whole list and the weekday schedule page by date and key (DateKey); the
-- counters read the contract table's (WASH_DATE, WASH_STATUS, WASH_TYPE)
-- index; the done date, the washer and the registration date have their own.
CREATE INDEX IX_WContract_SUB_List ON WContract_SUB (WASH_STATUS, WASH_DATE, CONTRACTID, WASH_SEQ);
CREATE INDEX IX_WContract_SUB_DateKey ON WContract_SUB (WASH_DATE, CONTRACTID, WASH_SEQ);
CREATE INDEX IX_WContract_SUB_ExDate ON WContract_SUB (WASH_EX_DATE);
CREATE INDEX IX_WContract_SUB_Washer ON WContract_SUB (WASH_EX_ADMIN, WASH_EX_DATE);
CREATE INDEX IX_WContract_SUB_RegDate ON WContract_SUB (REG_DATE);

-- version 2
-- The weekday of each wash (WASH_WDAY, 0 Sunday to 6 Saturday; Null where
-- WASH_DATE is not a real "yyyy-mm-dd"), computed by the engine from
-- WASH_DATE, so every save and every stored row has it; the schedule's
-- weekday tabs read it through IX_WContract_SUB_Weekday, which also covers
-- their counters. Engine specific: InstallWashWeekday (procedures.cpp).

-- version 3
-- The washes counted by weekday (WASH_WDAY, -1 where it is Null), wash type
-- and status, kept by the engine's triggers on WContract_SUB, so that the
-- counters of a tab that filters on nothing else read a few rows instead of
-- every wash of the weekday. Engine specific: InstallWashCounts
-- (procedures.cpp), which also counts the washes already stored.
CREATE TABLE WContract_SUB_CNT (
    WASH_WDAY INTEGER NOT NULL,
    WASH_TYPE VARCHAR(1) NOT NULL,
    WASH_STATUS VARCHAR(1) NOT NULL,
    CNT BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (WASH_WDAY, WASH_TYPE, WASH_STATUS)
);

-- version 4
-- A wash taken away from a weekday's count that has no row makes the row
-- (with -1) instead of changing nothing, so no change is lost while the
-- contracts' check is about to write a row it found missing. Engine
-- specific: ReplaceWashCountTriggers (procedures.cpp).
