# make run: build and start the app in a window. make test: build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench contact-sheets clean

deps:
	@bash tools/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/signquiz

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/signquiz_bench

contact-sheets: build
	cmake --build $(BUILD) --target contact_sheets

clean:
	rm -rf $(BUILD)
