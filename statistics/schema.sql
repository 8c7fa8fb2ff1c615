-- version 1
-- The statistics read contracts, payments, washes and customers by date;
-- these cover the payment and wash sums without reading the rows.
CREATE INDEX IX_Payment_Stats ON Payment (PAID_DATE, PAY_TYPE, PAID_STATUS, PAID_AMT);
CREATE INDEX IX_WContract_SUB_Stats ON WContract_SUB (WASH_DATE, CONTRACTID, WASH_STATUS, WASH_TYPE);

-- version 2
-- The car-model tab of the wash counts: its headings read every model in
-- ORDER_BY_SEQ order, and its counts read each wash's contract for the model
-- and the channel; these cover both without reading the rows or sorting them.
CREATE INDEX IX_CAR_MST_Seq ON CAR_MST (ORDER_BY_SEQ, CAR_TYPE_ID, CAR_TYPE_NM);
CREATE INDEX IX_WContract_MST_CarStats ON WContract_MST (CONTRACTID, CAR_TYPE_ID, cHeadID, cAgentID1, cAgentID2);
