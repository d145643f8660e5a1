# Two commands do everything on a fresh Debian 12 machine (as root):
#   make run   installs what is missing, builds, starts the application
#   make test  installs what is missing, builds, runs every test headless
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup setup-tests configure build run test test-tsan test-asan bench clean

setup:
	tools/setup

# The French test runs need the fr_FR.UTF-8 locale; the program does not.
setup-tests: setup
	tools/setup --french-locale

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	$(BUILD_DIR)/app/shell/ventrel

test: build setup-tests
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS) --timeout 600

# Test programs whose code works on other threads, once more under ThreadSanitizer; only these are built. What Qt
# does on its own threads goes unchecked (platform/MyQtOwnThreads); the few reports left wholly inside Qt, GLib or
# GDAL are suppressed in tests/support, each with why.
TSAN_DIR ?= build-tsan
TSAN_TESTS ?= CocoaKitThreadPoolTests GeoKitImageLayerTests GeoKitMosaicTests ECWKitTests GeoKitRasterPlusLayerTests \
	MapLibraryUserMapTests MapLibraryChartTests MapLibraryMountingTests PlatformHandOverTests airportkit_tests \
	MapViewDrawingTests MapViewLayerTests AtlasKitDownloadTests AtlasKitPrintTests shell_update_tests \
	platform_tests GeoKitProjectionTests GeoKitLayerTests CocoaKitPrintingTests shell_prefs_tests AtlasWindowTests
test-tsan: setup-tests
	cmake -S . -B $(TSAN_DIR) -G Ninja $(CMAKE_FLAGS) -DVENTREL_TSAN=ON
	cmake --build $(TSAN_DIR) --parallel $(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN_DIR) && QT_QPA_PLATFORM=offscreen \
		TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/support/ThreadSanitizer.supp" \
		ctest --output-on-failure --parallel $(JOBS) --timeout 900 \
		-R "^($(shell echo $(TSAN_TESTS) | tr ' ' '|'))(_fr)?$$"

# The whole suite under AddressSanitizer and UBSan; the first report stops its program. (Too long for CI.)
# The array tests ask for a deliberately huge allocation, which must fail as it does without the sanitizer.
ASAN_DIR ?= build-asan
test-asan: setup-tests
	cmake -S . -B $(ASAN_DIR) -G Ninja $(CMAKE_FLAGS) -DVENTREL_ASAN=ON
	cmake --build $(ASAN_DIR) --parallel $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=allocator_may_return_null=1:halt_on_error=1 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure --parallel $(JOBS) --timeout 1800

bench: build
	tools/run-benchmarks $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
