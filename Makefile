# make run: build and start the app in a window. make test: build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# Extra cache settings for a fresh build folder, such as -DSIGNQUIZ_SANITIZE=ON.
CMAKE_FLAGS ?=
# Read only by binaries built with the sanitizers, the build tools and the app under test among them;
# the leaks suppressed in libraries we do not own are not listed on their error output.
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/tools/lsan-suppressions.txt:print_suppressions=0

.PHONY: run test build deps bench bench-window contact-sheets clean

# Checks and installs the packages on request; builds check them once per build folder.
deps:
	@bash tools/install-deps.sh

$(BUILD)/.deps-installed: tools/install-deps.sh
	@bash tools/install-deps.sh
	@mkdir -p $(BUILD) && touch $@

$(BUILD)/CMakeCache.txt: | $(BUILD)/.deps-installed
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: $(BUILD)/.deps-installed $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/signquiz

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/signquiz_bench

# The whole app in a real window beside the bare SDL2 floor, on Xvfb with Mesa's software OpenGL.
bench-window: build
	@bash tools/install-deps.sh window-bench
	xvfb-run -a -s '-screen 0 1280x1024x24' python3 bench/real_window.py $(BUILD)

contact-sheets: build
	cmake --build $(BUILD) --target contact_sheets

clean:
	rm -rf $(BUILD)
