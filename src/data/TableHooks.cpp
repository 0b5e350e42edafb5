/*
 * Holds the one process-wide hook set, built on first use.
 */
#include "data/TableHooks.h"

TableHooks& TableHooks::Current() {
    static TableHooks hooks;
    return hooks;
}
