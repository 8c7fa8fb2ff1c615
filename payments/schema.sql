-- version 1
-- The payment list seeks its pages on (status, paid date, contract, number),
-- newest first; "[전체]" seeks without the status. A payment without a date
-- sorts as '' so that both engines order it alike. The amount rides along
-- so that the counters read these indexes rather than the table.
CREATE INDEX IX_Payment_StatusSeek ON Payment (PAID_STATUS, (COALESCE(PAID_DATE, '')), CONTRACTID, PAYMENT_SEQ, PAID_AMT);
CREATE INDEX IX_Payment_Seek ON Payment ((COALESCE(PAID_DATE, '')), CONTRACTID, PAYMENT_SEQ, PAID_STATUS, PAID_AMT);
CREATE INDEX IX_Payment_RegDate ON Payment (REG_DATE);
CREATE INDEX IX_Payment_EditDate ON Payment (EDIT_DATE);
