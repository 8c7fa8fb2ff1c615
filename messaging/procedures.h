#pragma once

// Registers the mail template procedures by name.
void RegisterMessagingProcedures();
