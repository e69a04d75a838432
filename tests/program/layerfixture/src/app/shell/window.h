#pragma once

#include "data/store.h"
