#pragma once

#include "app/shell/window.h"
