#pragma once

#include "app/data/store.h"
