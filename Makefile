# Two commands do everything on a fresh Debian 12 machine (as root):
#   make run   installs what is missing, builds, starts the application
#   make test  installs what is missing, builds, runs every test headless
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build run test bench clean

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

bench: build
	tools/run-benchmarks $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
