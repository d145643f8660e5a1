# Two commands do everything on a fresh Debian 12 machine (as root):
#   make run   installs what is missing, builds, starts the application
#   make test  installs what is missing, builds, runs every test headless
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build run test test-tsan bench clean

setup:
	tools/setup

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	$(BUILD_DIR)/app/shell/ventrel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS) --timeout 600

# Background decoding and reading of charts, and the thread pool, once more under ThreadSanitizer.
TSAN_DIR ?= build-tsan
TSAN_TESTS ?= ECWKitTests GeoKitImageLayerTests GeoKitMosaicTests GeoKitGRFTests GeoKitRasterPlusLayerTests CocoaKitThreadPoolTests
test-tsan: setup
	cmake -S . -B $(TSAN_DIR) -G Ninja $(CMAKE_FLAGS) -DVENTREL_TSAN=ON
	cmake --build $(TSAN_DIR) --parallel $(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN_DIR) && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure \
		--parallel $(JOBS) --timeout 900 -R "^($(shell echo $(TSAN_TESTS) | tr ' ' '|'))(_fr)?$$"

bench: build
	tools/run-benchmarks $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
