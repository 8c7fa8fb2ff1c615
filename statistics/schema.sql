-- version 1
-- The statistics read contracts, payments, washes and customers by date;
-- these cover the payment and wash sums without reading the rows.
CREATE INDEX IX_Payment_Stats ON Payment (PAID_DATE, PAY_TYPE, PAID_STATUS, PAID_AMT);
CREATE INDEX IX_WContract_SUB_Stats ON WContract_SUB (WASH_DATE, CONTRACTID, WASH_STATUS, WASH_TYPE);
