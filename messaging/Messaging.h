#pragma once

// Registers the mail template schema, procedures, windows and demo data.
void RegisterMessaging();
