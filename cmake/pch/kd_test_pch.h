// Precompiled for every test binary: the libraries' set plus the test
// framework and Qt's test helpers.
#pragma once

#include "kd_pch.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef QT_TESTLIB_LIB
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#endif
#ifdef QT_CORE_LIB
#include <QtCore/QTemporaryDir>
#endif
