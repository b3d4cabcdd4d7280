// Until the last users move to the one-concept headers, this includes them all.
#pragma once

#include "plat/bell.h"
#include "plat/error_text.h"
#include "plat/keyboard_layout.h"
#include "plat/mount_watch.h"
#include "plat/system_colour.h"
#include "plat/system_metric.h"
