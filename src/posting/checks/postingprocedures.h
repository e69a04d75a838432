#pragma once

// Registers the stored procedures of posting and period processing (prUNBALANCE).
void registerPostingProcedures();
