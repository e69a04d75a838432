#pragma once

#include "app/shell/screenregistry.h"

// What the program is made of, above its subsystems: src/program.cpp is the one place that
// names every screen (programScreens(), declared with the registry) and every procedure,
// so app/ never includes from the subsystems.

// Registers every stored procedure the program runs through ProcedureCommand. Safe to call
// more than once.
void registerProgramProcedures();
