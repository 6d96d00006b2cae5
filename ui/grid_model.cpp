#include "ui/grid_model.h"
