#pragma once

// A name that only begins like the transaction guard's.
struct TransactionGuardRule
{
};
