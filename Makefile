# SPDX-License-Identifier: MIT
# make run APP=<Depko|Pasmor|Dorezeduva|alert>   install, build and start a program
# make test                                     install, build, make the packages, run every test
# make test-asan                                the same under AddressSanitizer and UBSan
# make test-fuzz                                build the libFuzzer targets, run each over its seeds
# make bench                                    build, then run every benchmark
# make package                                  Debian packages into build/packages/

APP ?= alert
JOBS ?= $(shell nproc)

.PHONY: deps build build-asan build-fuzz run test test-asan test-fuzz bench package clean

deps:
	@./scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

run: build
	@./scripts/run-app.sh "$(APP)"

test: build package
	ctest --preset default -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test-fuzz: build-fuzz
	ctest --preset fuzz -j $(JOBS)

package: deps
	./scripts/build-packages.sh $(JOBS)

bench: build
	bash bench/run-all.sh build

clean:
	rm -rf build build-asan build-fuzz
