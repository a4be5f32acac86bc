#include "app/Registration.h"

void RegisterAllTypes() {
    // One line per library, in layer order.
}
