quenda_add_test(test_exports_core SOURCES ExportsCoreTest.cpp ChartFixture.cpp)
quenda_add_test(test_exports_frame GUI TIMEOUT 240 SOURCES ExportsFrameTest.cpp ChartFixture.cpp PostgresServer.cpp)
