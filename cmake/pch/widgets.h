// Precompiled for targets that link Qt Widgets.
#pragma once
#include "gui.h"
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
