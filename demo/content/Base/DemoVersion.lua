-- The content's version: the shipped package says v1, the served update replaces this file.
DemoVersion = { name = 'v1' }
