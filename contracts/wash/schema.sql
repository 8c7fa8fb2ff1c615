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
