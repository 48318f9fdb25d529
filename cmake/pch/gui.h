// Precompiled for targets that link Qt Gui.
#pragma once
#include "core.h"
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
