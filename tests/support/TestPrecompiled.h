#pragma once
// The headers nearly every test program parses, compiled once per test
// program instead of once per test file. Qt's headers join only where the
// program is built against Qt Widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#if __has_include(<QWidget>)
// Qt's keyword macros would turn the code's own names (slots, emit) into
// Qt's; the tests use Qt's functions only.
#ifndef QT_NO_KEYWORDS
#define QT_NO_KEYWORDS
#endif
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#endif
