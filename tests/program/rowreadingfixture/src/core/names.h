#pragma once

// A name that only begins like one of the engine's query classes.
struct QSqlQueryTextRule
{
};
